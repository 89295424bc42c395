#pragma once
// Small helpers for the record dialogs' text boxes.

#include <QObject>
#include <QValidator>

class QLineEdit;

// Selects the whole text of a box whenever it gets the focus, by mouse as well as by keyboard,
// so that typing replaces the proposed text.
void selectAllOnFocus(QLineEdit* box);

// Limits what can be typed or pasted into a box to limit characters, cutting a longer paste
// where the limit falls but never through a character: a character outside the basic plane
// that would be cut in half is left out whole.
void limitLength(QLineEdit* box, int limit);

// A typing limit that binds only what the user types or pastes: a longer text put into the box
// by the program (a stored value) stays whole and may only shrink; once it is at or under the
// limit, typing cannot take it above the limit again. A paste that does not fit is cut where
// the limit falls, never through a character.
class TypingLimit : public QValidator
{
    Q_OBJECT
public:
    TypingLimit(int limit, QObject* parent);
    // Call right before putting a program text into the box.
    void allowLength(int length) { m_allowed = std::max(m_limit, length); }
    int limit() const { return m_limit; }
    State validate(QString& input, int& pos) const override;

private:
    int m_limit;
    mutable int m_allowed;
};

#pragma once
// A text box of several lines that takes at most a given number of characters (a line
// break counts as one): typing or pasting beyond the limit keeps only what fits, never half a
// character. A longer text put in by the program (a stored note) is shown whole and may only
// shrink until it is within the limit again.

#include <QPlainTextEdit>

class NoteEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit NoteEdit(int maxLength, QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    // Shows text whole, even when it is longer than the limit.
    void setText(const QString& text);

private:
    // Characters in the box, a line break counting as one.
    int length() const;
    void trimInsertion(int position, int removed, int added);

    int m_maxLength;
    // The most the box may hold now: the limit, or the length of a longer program text as
    // long as the user has not shortened it.
    int m_allowed;
    bool m_trimming = false;
};

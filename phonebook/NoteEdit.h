#pragma once
// A text box of several lines that takes at most a given number of characters (a line
// break counts as one): typing or pasting beyond the limit keeps only what fits.

#include <QPlainTextEdit>

class NoteEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit NoteEdit(int maxLength, QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString& text);

private:
    void trimInsertion(int position, int removed, int added);

    int m_maxLength;
    bool m_trimming = false;
};

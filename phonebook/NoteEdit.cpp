#include "phonebook/NoteEdit.h"

#include <QTextCursor>
#include <QTextDocument>

NoteEdit::NoteEdit(int maxLength, QWidget* parent) : QPlainTextEdit(parent), m_maxLength(maxLength)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChange, this, &NoteEdit::trimInsertion);
}

void NoteEdit::setText(const QString& text)
{
    // Text from the store may be longer than the box takes; it is cut like typed text.
    setPlainText(text);
}

// The document always ends in one paragraph separator that is not part of the text.
void NoteEdit::trimInsertion(int position, int /*removed*/, int added)
{
    if (m_trimming)
        return;
    const int length = document()->characterCount() - 1;
    const int excess = length - m_maxLength;
    if (excess <= 0 || added <= 0)
        return;
    // Drop the end of what was just inserted, as much as went over the limit.
    const int end = std::min(position + added, length);
    const int start = std::max(position, end - excess);
    m_trimming = true;
    QTextCursor c(document());
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    m_trimming = false;
    QTextCursor view = textCursor();
    view.setPosition(start);
    setTextCursor(view);
}

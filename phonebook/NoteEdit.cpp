#include "phonebook/NoteEdit.h"

#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

NoteEdit::NoteEdit(int maxLength, QWidget* parent)
    : QPlainTextEdit(parent), m_maxLength(maxLength), m_allowed(maxLength)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
    // Lines stand at the right edge, as in the rest of the Hebrew dialog, and each reads in its
    // own direction (a Latin line or a number keeps its order).
    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(Qt::LayoutDirectionAuto);
    option.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    document()->setDefaultTextOption(option);
    connect(document(), &QTextDocument::contentsChange, this, &NoteEdit::trimInsertion);
}

// The document always ends in one paragraph separator that is not part of the text.
int NoteEdit::length() const
{
    return document()->characterCount() - 1;
}

void NoteEdit::setText(const QString& text)
{
    m_trimming = true;
    setPlainText(text);
    m_trimming = false;
    m_allowed = std::max(m_maxLength, length());
}

void NoteEdit::trimInsertion(int position, int /*removed*/, int added)
{
    if (m_trimming)
        return;
    const int excess = length() - m_allowed;
    if (excess > 0 && added > 0) {
        // Drop the end of what was just inserted, as much as went over the limit, and cut
        // between two characters: a character outside the basic plane or a letter with its
        // marks is kept whole or not at all.
        const int end = std::min(position + added, length());
        int start = std::max(position, end - excess);
        QTextCursor inserted(document());
        inserted.setPosition(position);
        inserted.setPosition(end, QTextCursor::KeepAnchor);
        const QString text = inserted.selectedText();
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
        graphemes.setPosition(start - position);
        if (!graphemes.isAtBoundary())
            start = position + int(std::max<qsizetype>(0, graphemes.toPreviousBoundary()));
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
    // Once a long program text is shortened, typing cannot lengthen it again.
    m_allowed = std::max(m_maxLength, std::min(m_allowed, length()));
}

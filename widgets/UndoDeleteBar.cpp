/*
 * Offers one deleted record back at a time, through a button and a window-wide Undo shortcut that
 * both lead to requestUndo. offer replaces any earlier record, and withdraw clears it and disables
 * the shortcut.
 */
#include "widgets/UndoDeleteBar.h"

#include "widgets/Twips.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

UndoDeleteBar::UndoDeleteBar(QWidget* window) : QWidget(window)
{
    setObjectName(QStringLiteral("barUndoDelete"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 248, 200));
    setPalette(pal);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("lblUndoDelete"));
    m_text->setFont(arialFont(10));
    // The name of what was deleted is shown as typed, never read as markup.
    m_text->setTextFormat(Qt::PlainText);
    m_undo = new QPushButton(QStringLiteral("בטל מחיקה"), this);
    m_undo->setObjectName(QStringLiteral("cmdUndoDelete"));
    m_undo->setFont(arialFont(10));
    // Keeps the button from becoming the default one that Return presses.
    m_undo->setAutoDefault(false);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_undo);
    connect(m_undo, &QPushButton::clicked, this, &UndoDeleteBar::requestUndo);
    m_shortcut = new QShortcut(QKeySequence::Undo, window);
    // The shortcut belongs to the window and fires while focus is anywhere in it, not only on the
    // bar. It is enabled only while an offer stands.
    m_shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    m_shortcut->setEnabled(false);
    connect(m_shortcut, &QShortcut::activated, this, &UndoDeleteBar::requestUndo);
    hide();
}

void UndoDeleteBar::offer(const QString& what, const QStringList& record)
{
    m_record = record;
    m_offered = true;
    m_text->setText(QStringLiteral("נמחק: %1").arg(what));
    m_shortcut->setEnabled(true);
    show();
    // The window places the bar, so raising keeps it above sibling widgets that overlap it.
    raise();
}

void UndoDeleteBar::withdraw()
{
    m_offered = false;
    m_record.clear();
    m_shortcut->setEnabled(false);
    hide();
}

void UndoDeleteBar::requestUndo()
{
    if (!m_offered)
        return;
    // Taken away first: a second press while the record comes back does nothing.
    const QStringList record = m_record;
    withdraw();
    Q_EMIT undoRequested(record);
}

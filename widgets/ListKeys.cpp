/*
 * Wires a list view's keys and double clicks to open and remove callbacks, and gives push buttons
 * outside dialogs the Enter behaviour that dialogs give their own. The filter acts only on plain
 * Enter or Return key presses that reach a focused, enabled button.
 */
#include "widgets/ListKeys.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>

namespace listkeys
{

void connect(QAbstractItemView* view, std::function<void()> open, std::function<void()> remove)
{
    // Widget shortcuts fire only while the view itself has focus, so Enter typed in another field
    // of the window does not open a row.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto* s = new QShortcut(keys, view);
        s->setContext(Qt::WidgetShortcut);
        QObject::connect(s, &QShortcut::activated, view, open);
    }
    auto* del = new QShortcut(QKeySequence(QKeySequence::Delete), view);
    del->setContext(Qt::WidgetShortcut);
    QObject::connect(del, &QShortcut::activated, view, std::move(remove));
    QObject::connect(view, &QAbstractItemView::doubleClicked, view, [open = std::move(open)] { open(); });
}

} // namespace listkeys

bool EnterPressesButtons::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keypad Enter carries KeypadModifier, which is masked out here; Enter with Shift or Ctrl
    // passes on untouched.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button || !button->hasFocus() || !button->isEnabled() || qobject_cast<QDialog*>(button->window()))
        return false;
    button->click();
    return true;
}

#pragma once
// The keys and clicks of a list the user works on: Enter or a double click opens the chosen
// row for editing, Delete asks to delete it (the handlers ask and check as their buttons do).
// Enter pressed on a focused button outside a dialog presses it, as in dialogs.

#include <QObject>
#include <functional>

class QAbstractItemView;

namespace listkeys
{
void connect(QAbstractItemView* view, std::function<void()> open, std::function<void()> remove);
} // namespace listkeys

// Installed on the application: Enter or Return on a focused push button of a window that is
// not a dialog clicks the button (a dialog does that for its buttons itself).
class EnterPressesButtons : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

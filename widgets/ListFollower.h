#pragma once
// Keeps a window's list in step with what other desks do to its table: when the store reports
// a change of the table shown, the window's refill runs from the event loop. While a dialog of
// the program is open (the user is in the middle of something) or the window is hidden, the
// refill waits; a dialog open on a record still follows the record identity rule at OK.

#include "store/Schema.h"

#include <QObject>
#include <QTimer>
#include <functional>

class Store;
class QWidget;

class ListFollower : public QObject
{
    Q_OBJECT
public:
    using ShownTable = std::function<schema::Table()>;
    using Refill = std::function<void()>;

    // Follows the store's changes for window; does nothing for a store that reports none.
    ListFollower(Store& store, QWidget* window, ShownTable shownTable, Refill refill);

    // How many refills changes of other desks have brought.
    int followedChanges() const { return m_followed; }

private:
    void tableChanged(schema::Table table);
    void refillWhenFree();

    QWidget* m_window;
    ShownTable m_shownTable;
    Refill m_refill;
    QTimer m_retry;
    int m_followed = 0;
};

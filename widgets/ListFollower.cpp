#include "widgets/ListFollower.h"

#include "store/ChangeFeed.h"
#include "store/Store.h"

#include <QApplication>
#include <QWidget>

namespace
{
// How often a waiting refill looks again whether the user has closed the dialog.
constexpr int retryMs = 200;
} // namespace

ListFollower::ListFollower(Store& store, QWidget* window, ShownTable shownTable, Refill refill)
    : QObject(window), m_window(window), m_shownTable(std::move(shownTable)), m_refill(std::move(refill))
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(retryMs);
    connect(&m_retry, &QTimer::timeout, this, &ListFollower::refillWhenFree);
    if (ChangeFeed* feed = store.changeFeed())
        connect(feed, &ChangeFeed::tableChanged, this, &ListFollower::tableChanged);
}

void ListFollower::tableChanged(schema::Table table)
{
    if (table == m_shownTable() && !m_retry.isActive())
        QTimer::singleShot(0, this, &ListFollower::refillWhenFree);
}

void ListFollower::refillWhenFree()
{
    // A hidden window reads its list again when it is shown.
    if (!m_window->isVisible())
        return;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        m_retry.start();
        return;
    }
    ++m_followed;
    m_refill();
}

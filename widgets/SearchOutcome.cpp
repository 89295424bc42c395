/*
 * Writes a list's search outcome into the window's label and menu entries, and does it again
 * whenever the filter proxy reports new shown rows. Its parent is the filter, so it is deleted
 * with it.
 */
#include "widgets/SearchOutcome.h"

#include "core/common/ShownRows.h"
#include "widgets/ListFilterProxy.h"

#include <QAction>
#include <QLabel>

SearchOutcome::SearchOutcome(ListFilterProxy* filter, QLabel* shownCount, QLabel* nothingFound,
                             QAction* exportShown, QAction* exportWhole)
    : QObject(filter), m_filter(filter), m_shownCount(shownCount), m_nothingFound(nothingFound),
      m_exportShown(exportShown), m_exportWhole(exportWhole)
{
    connect(filter, &ListFilterProxy::shownRowsChanged, this, &SearchOutcome::show);
    show();
}

void SearchOutcome::show()
{
    const int shown = m_filter->shownCount();
    const int total = m_filter->totalCount();
    const bool filtering = m_filter->filtering();
    m_shownCount->setText(shownrows::countText(shown, total));
    // Only a search that hides every row of a non-empty list counts as nothing found. An empty
    // list shows no note.
    m_nothingFound->setVisible(filtering && shown == 0 && total > 0);
    m_exportShown->setVisible(filtering);
    m_exportShown->setText(shownrows::exportChoice(shownrows::shownChoice(shown)));
    // Without a search, the shown rows are the whole list, so the whole-list entry keeps a fixed
    // label and the shown-rows entry is hidden.
    m_exportWhole->setText(filtering ? shownrows::exportChoice(shownrows::wholeChoice(total))
                                     : QStringLiteral("ייצוא..."));
}

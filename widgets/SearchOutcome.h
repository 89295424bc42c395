#pragma once
// What a list window shows of its search, kept up to date with the rows shown: how many rows
// are shown of how many, the note over the empty list when nothing matched, and in the export
// menu the rows shown beside the whole list while the search hides rows.

#include <QObject>

class ListFilterProxy;
class QAction;
class QLabel;

class SearchOutcome : public QObject
{
    Q_OBJECT
public:
    // The labels and menu entries belong to the window; this object lives as long as filter.
    SearchOutcome(ListFilterProxy* filter, QLabel* shownCount, QLabel* nothingFound, QAction* exportShown,
                  QAction* exportWhole);

    // Shows the outcome of the search now (the proxy tells of every later change).
    void show();

private:
    ListFilterProxy* m_filter;
    QLabel* m_shownCount;
    QLabel* m_nothingFound;
    QAction* m_exportShown;
    QAction* m_exportWhole;
};

#pragma once
// A strip along the bottom of a list that says the list may be out of date while the store
// cannot hear other desks' changes (the connection to the database server was lost). It goes
// when the news flows again; the list is then filled anew by its follower.

#include <QLabel>

class ChangeFeed;
class QAbstractItemView;

class OutOfDateNotice : public QLabel
{
    Q_OBJECT
public:
    // Shown over the bottom of list, in list's parent.
    OutOfDateNotice(ChangeFeed& feed, QAbstractItemView* list);

    static QString text();

private:
    void follow(bool following);

    QAbstractItemView* m_list;
};

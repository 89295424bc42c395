#pragma once
// Tells the windows that another program changed a table of the store, so that a list on
// screen can be read again. Only a backend that learns of such changes (the database server)
// has one; the signal is delivered on the thread that asked the store for its feed.
//
// The news can stop for a while (the connection to the server was lost): the feed then says it
// is not following, and once it follows again it announces every table, because changes may
// have been missed meanwhile.

#include "store/Schema.h"

#include <QObject>

class ChangeFeed : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // False while the news of other programs cannot be heard.
    bool following() const { return m_following; }
    void setFollowing(bool following)
    {
        if (following == m_following)
            return;
        m_following = following;
        Q_EMIT followingChanged(following);
    }

Q_SIGNALS:
    void tableChanged(schema::Table table);
    void followingChanged(bool following);

private:
    bool m_following = true;
};

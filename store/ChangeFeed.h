#pragma once
// Tells the windows that another program changed a table of the store, so that a list on
// screen can be read again. Only a backend that learns of such changes (the database server)
// has one; the signal is delivered on the thread that asked the store for its feed.

#include "store/Schema.h"

#include <QObject>

class ChangeFeed : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void tableChanged(schema::Table table);
};

#pragma once
// Opens the store on a helper thread. Deriving the store's key from its password is
// deliberately slow, so the windows are built and shown meanwhile; the store is handed over to
// the user-interface thread once it is open and used only there afterwards.

#include "store/Store.h"

#include <QObject>
#include <QThread>
#include <functional>
#include <memory>

class StoreOpening : public QObject
{
    Q_OBJECT
public:
    // Opens the store, or answers null with a message for the user.
    using Opener = std::function<std::unique_ptr<Store>(QString* message)>;

    explicit StoreOpening(Opener opener);
    ~StoreOpening() override; // waits for the helper thread

    // Waits until the open has ended; the store, or null with message set.
    std::unique_ptr<Store> take(QString* message);
    bool isDone() const { return m_thread->isFinished(); }

Q_SIGNALS:
    void finished(); // delivered on the thread that created this object

private:
    std::unique_ptr<QThread> m_thread;
    std::unique_ptr<Store> m_db;
    QString m_message;
};

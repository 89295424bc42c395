#pragma once
// Opens the store on a helper thread. Deriving the store's key from its password is
// deliberately slow, so the opening starts once the windows are up and idle, and runs beside
// whatever the user does first; the store is handed over to the user-interface thread once it
// is open and used only there afterwards.

#include "store/Store.h"

#include <QObject>
#include <QThread>
#include <functional>
#include <memory>

class QWidget;

class StoreOpening : public QObject
{
    Q_OBJECT
public:
    // Opens the store, or answers null with a message for the user.
    using Opener = std::function<std::unique_ptr<Store>(QString* message)>;

    explicit StoreOpening(Opener opener);
    ~StoreOpening() override; // waits for the helper thread

    // Starts the opening (once; later calls do nothing).
    void start();
    // Starts the opening once the window has been painted and the events that came with it
    // have run, or after a second at the latest.
    void startWhenShown(QWidget& window);
    // Waits until the open has ended, starting it first if need be; the store, or null with
    // message set.
    std::unique_ptr<Store> take(QString* message);
    bool isDone() const { return m_thread->isFinished(); }

Q_SIGNALS:
    void finished(); // delivered on the thread that created this object

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<QThread> m_thread;
    bool m_started = false;
    std::unique_ptr<Store> m_db;
    QString m_message;
};

#include "shell/StoreOpening.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace
{
// The longest the opening waits for the window's first picture.
constexpr int shownAtLatestMs = 1000;
} // namespace

StoreOpening::StoreOpening(Opener opener)
{
    m_thread.reset(QThread::create([this, opener = std::move(opener)] { m_db = opener(&m_message); }));
    connect(m_thread.get(), &QThread::finished, this, &StoreOpening::finished, Qt::QueuedConnection);
}

StoreOpening::~StoreOpening()
{
    m_thread->wait();
}

void StoreOpening::start()
{
    if (m_started)
        return;
    m_started = true;
    m_thread->start();
}

void StoreOpening::startWhenShown(QWidget& window)
{
    // The window system exposes the window, and the widgets paint it, as that event is handled.
    QWindow* handle = window.windowHandle();
    if (handle && handle->isExposed())
        QTimer::singleShot(0, this, &StoreOpening::start);
    else if (handle)
        handle->installEventFilter(this);
    QTimer::singleShot(shownAtLatestMs, this, &StoreOpening::start);
}

bool StoreOpening::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
        watched->removeEventFilter(this);
        // After the events that came with the first picture.
        QTimer::singleShot(0, this, &StoreOpening::start);
    }
    return QObject::eventFilter(watched, event);
}

std::unique_ptr<Store> StoreOpening::take(QString* message)
{
    start();
    m_thread->wait();
    if (message)
        *message = m_message;
    return std::move(m_db);
}

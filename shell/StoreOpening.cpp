#include "shell/StoreOpening.h"

StoreOpening::StoreOpening(Opener opener)
{
    m_thread.reset(QThread::create([this, opener = std::move(opener)] { m_db = opener(&m_message); }));
    connect(m_thread.get(), &QThread::finished, this, &StoreOpening::finished, Qt::QueuedConnection);
    m_thread->start();
}

StoreOpening::~StoreOpening()
{
    m_thread->wait();
}

std::unique_ptr<Store> StoreOpening::take(QString* message)
{
    m_thread->wait();
    if (message)
        *message = m_message;
    return std::move(m_db);
}

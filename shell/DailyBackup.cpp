/*
 * Runs the day's backup on a QThread in steps of pagesPerStep pages, and an atomic flag carries
 * stop requests between steps.
 */
#include "shell/DailyBackup.h"

#include "store/Store.h"
#include "store/StoreBackup.h"
#include "store/StoreError.h"

#include <cstdio>

namespace
{
// Pages copied at a time; each step holds the store's connection only while it copies them.
constexpr int pagesPerStep = 32;
} // namespace

DailyBackup::~DailyBackup()
{
    stop();
}

void DailyBackup::stop()
{
    m_stop = true;
    if (m_thread)
        m_thread->wait();
    m_thread.reset();
    m_stop = false;
}

void DailyBackup::start(StoreFile& store, QDate today)
{
    // A thread left from an earlier run, even a finished one, blocks a new start until stop()
    // resets it.
    if (m_thread || !storebackup::isDue(store.filePath(), today))
        return;
    m_thread.reset(QThread::create([this, &store, today] {
        try {
            // Between steps the callback pauses 1 ms and returns false once stop() has set the
            // flag.
            store.backUpIfDue(today, pagesPerStep, [this] {
                QThread::msleep(1);
                return !m_stop.load();
            });
        } catch (const StoreError& e) {
            std::fprintf(stderr, "kvrdesk: the day's backup of %s failed: %s\n",
                         store.filePath().toLocal8Bit().constData(), e.what());
        }
    }));
    m_thread->start(QThread::LowPriority);
}

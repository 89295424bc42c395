#include "shell/DailyBackup.h"

#include "shell/AppInfo.h"
#include "store/StoreBackup.h"
#include "store/StoreError.h"

#include <cstdio>

namespace
{
// Pages copied at a time; between steps the store is free for the windows' own work.
constexpr int pagesPerStep = 32;
} // namespace

DailyBackup::~DailyBackup()
{
    m_stop = true;
    if (m_thread)
        m_thread->wait();
}

void DailyBackup::start(const QString& storePath, QDate today)
{
    if (m_thread || !storebackup::isDue(storePath, today))
        return;
    m_thread.reset(QThread::create([this, storePath, today] {
        try {
            storebackup::backUpIfDue(storePath, appinfo::storePassword, today, pagesPerStep, [this] {
                QThread::msleep(1);
                return !m_stop.load();
            });
        } catch (const StoreError& e) {
            std::fprintf(stderr, "kvrdesk: the day's backup of %s failed: %s\n",
                         storePath.toLocal8Bit().constData(), e.what());
        }
    }));
    m_thread->start(QThread::LowPriority);
}

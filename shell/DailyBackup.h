#pragma once
// The day's backup of the open store, made on a helper thread once the store is open so the
// windows stay responsive; at the end of the program an unfinished copy is abandoned (and
// removed), never left half written.

#include <QDate>
#include <QString>
#include <QThread>
#include <atomic>
#include <memory>

class DailyBackup
{
public:
    DailyBackup() = default;
    ~DailyBackup(); // stops an unfinished copy and waits for it
    DailyBackup(const DailyBackup&) = delete;
    DailyBackup& operator=(const DailyBackup&) = delete;

    // Starts the copy of storePath for today when that day has none yet.
    void start(const QString& storePath, QDate today);
    bool isRunning() const { return m_thread && m_thread->isRunning(); }

private:
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_stop = false;
};

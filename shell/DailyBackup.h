#pragma once
// The day's backup of the open store, made on a helper thread from the program's own
// connection so the windows stay responsive and their writes meanwhile go into the copy; at
// the end of the program, or before the store is let go, an unfinished copy is abandoned (and
// removed), never left half written.

#include <QDate>
#include <QString>
#include <QThread>
#include <atomic>
#include <memory>

class StoreFile;

class DailyBackup
{
public:
    DailyBackup() = default;
    ~DailyBackup(); // stops an unfinished copy and waits for it
    DailyBackup(const DailyBackup&) = delete;
    DailyBackup& operator=(const DailyBackup&) = delete;

    // Starts the copy of store for today when that day has none yet. The store must stay open
    // until the copy has ended or stop() has returned.
    void start(StoreFile& store, QDate today);
    // Abandons an unfinished copy and waits for its thread; a later start() may run again.
    void stop();
    bool isRunning() const { return m_thread && m_thread->isRunning(); }

private:
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_stop = false;
};

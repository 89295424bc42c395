#pragma once
// Tells whether another copy of the program is already running for this user, through a lock
// file in the user's runtime folder that the running copy holds until it ends.

#include <QLockFile>
#include <QString>
#include <memory>

class SingleInstance
{
public:
    explicit SingleInstance(const QString& name);
    // True when this process now holds the lock: no other copy runs.
    bool acquire();
    QString lockPath() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

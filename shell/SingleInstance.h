#pragma once
// Tells whether another copy of the program is already running for this user, through a lock
// file in the user's runtime folder that the running copy holds until it ends. The running
// copy also listens beside the lock, so that a second start can ask it to come to the front
// instead of ending without a word.

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(const QString& name);
    ~SingleInstance() override;
    // True when this process now holds the lock: no other copy runs. It then listens for the
    // next starts.
    bool acquire();
    // From a second start: asks the running copy to show its window; false when it could not
    // be reached.
    bool askRunningCopyToShow() const;
    QString lockPath() const { return m_path; }

Q_SIGNALS:
    // Another start of the program asked this copy to show itself.
    void showAsked();

private:
    QString m_path;
    QString m_serverName;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
};

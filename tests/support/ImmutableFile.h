#pragma once
// Makes a file immutable (chattr +i) for the object's lifetime, so that even root can only read
// it: a store on it opens for reading only and every write is refused. Needs root and a file
// system with attributes; ok() tells whether it worked.

#include <QProcess>
#include <QString>

class ImmutableFile
{
public:
    explicit ImmutableFile(const QString& path) : m_path(path)
    {
        m_ok = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
    }
    ~ImmutableFile()
    {
        if (m_ok)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
    }
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;
    bool ok() const { return m_ok; }

private:
    QString m_path;
    bool m_ok = false;
};

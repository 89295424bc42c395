/*
 * Replaces a file by writing an unnamed file in the target's folder (or, where the file system has
 * none, a uniquely named one), then giving it a temporary name and renaming it over the target.
 * The calls must go in order: open() removes dead writers' leftovers and creates the file; the
 * caller writes through device() or writableName(); commit() flushes, syncs, copies the old file's
 * ownership and permissions, names the file, renames it and syncs the folder. Until commit()
 * succeeds the destructor deletes any named new file, so the old file stays as it was.
 */
#include "core/common/FileReplacement.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Group 1 is the writer's process id; for example ".list.csv.kvrdesk-4321-7.tmp" yields 4321.
const QRegularExpression leftoverName(QStringLiteral("^\\..*\\.kvrdesk-(\\d+)-\\d+\\.tmp$"));

// A name for the new file beside the target, unique among this process's writers.
QString namedPathFor(const QFileInfo& target)
{
    // The process id tells processes apart and the atomic counter tells threads apart, so two
    // writers never pick the same name.
    static std::atomic<int> counter = 0;
    return target.absoluteDir().filePath(QStringLiteral(".%1.kvrdesk-%2-%3.tmp")
                                             .arg(target.fileName())
                                             .arg(::getpid())
                                             .arg(counter.fetch_add(1)));
}

// The permissions a program's new file gets: 0666 less the process's umask (read without
// changing it, so other threads creating files meanwhile are not disturbed).
mode_t defaultMode()
{
    // Used when /proc/self/status cannot be read or has no Umask line.
    mode_t mask = 022;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        while (!status.atEnd()) {
            const QByteArray line = status.readLine();
            if (line.startsWith("Umask:")) {
                bool ok = false;
                // The umask is printed in octal, so "0027" gives 027 and the mode becomes 0666 &
                // ~027 = 0640.
                const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    mask = mode_t(value);
                break;
            }
        }
    }
    return 0666 & ~mask;
}

QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString resolvedTarget(const QString& target)
{
    const QFileInfo info(target);
    if (info.isSymLink())
        return QFileInfo(info.symLinkTarget()).absoluteFilePath();
    return info.absoluteFilePath();
}
} // namespace

FileReplacement::FileReplacement(const QString& target) : m_target(resolvedTarget(target)) {}

FileReplacement::~FileReplacement()
{
    // m_device was opened with DontCloseHandle, so the descriptor is closed separately.
    m_device.close();
    if (m_fd >= 0)
        ::close(m_fd);
    // An unnamed file disappears when its descriptor closes; only a named one needs removing.
    if (!m_committed && !m_namedPath.isEmpty())
        ::unlink(QFile::encodeName(m_namedPath).constData());
}

bool FileReplacement::fail(const QString& why)
{
    m_error = why;
    return false;
}

bool FileReplacement::open()
{
    const QFileInfo target(m_target);
    const QString folder = target.absolutePath();
    removeLeftovers(folder);
    // O_TMPFILE opens the folder itself and gets an unnamed file; 0600 holds until commit() sets
    // the final mode.
    m_fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    m_unnamed = m_fd >= 0;
    if (!m_unnamed) {
        // Only these codes mean unnamed files are not supported; any other failure is reported.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return fail(systemReason());
        // A file system without unnamed files: the new file has its name from the start.
        m_namedPath = namedPathFor(target);
        m_fd =
            ::open(QFile::encodeName(m_namedPath).constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
        if (m_fd < 0) {
            const QString why = systemReason();
            // Cleared so the destructor does not delete a file this object did not create.
            m_namedPath.clear();
            return fail(why);
        }
    }
    if (!m_device.open(m_fd, QIODevice::ReadWrite, QFileDevice::DontCloseHandle))
        return fail(m_device.errorString());
    return true;
}

QString FileReplacement::writableName() const
{
    if (m_fd < 0)
        return {};
    return m_unnamed ? QStringLiteral("/proc/self/fd/%1").arg(m_fd) : m_namedPath;
}

bool FileReplacement::commit()
{
    if (m_fd < 0 || m_committed)
        return fail(QStringLiteral("no new file to put in place"));
    // Qt's buffer must reach the descriptor before fsync, or the synced file would lack its tail.
    if (!m_device.flush())
        return fail(m_device.errorString());
    m_device.close();
    if (::fsync(m_fd) != 0)
        return fail(systemReason());

    const QByteArray target = QFile::encodeName(m_target);
    struct stat old {
    };
    if (::stat(target.constData(), &old) == 0) {
        // The old file's owner (where allowed) and permissions.
        if (::fchown(m_fd, old.st_uid, old.st_gid) != 0) {
            // Only the owner's group or root may give it away; the file then stays the writer's.
        }
        // The mask keeps the permission and setuid, setgid and sticky bits and drops the file-type
        // bits.
        if (::fchmod(m_fd, old.st_mode & 07777) != 0)
            return fail(systemReason());
    } else if (::fchmod(m_fd, defaultMode()) != 0) {
        return fail(systemReason());
    }

    if (m_unnamed) {
        const QByteArray self = QStringLiteral("/proc/self/fd/%1").arg(m_fd).toLocal8Bit();
        // On EEXIST a fresh name is tried, giving up after about a hundred attempts.
        for (int attempt = 0; m_namedPath.isEmpty(); ++attempt) {
            const QString name = namedPathFor(QFileInfo(m_target));
            // AT_SYMLINK_FOLLOW links the file that the /proc entry refers to, not the entry
            // itself.
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, QFile::encodeName(name).constData(),
                         AT_SYMLINK_FOLLOW) == 0)
                m_namedPath = name;
            else if (errno != EEXIST || attempt > 100)
                return fail(systemReason());
        }
    }
    if (::rename(QFile::encodeName(m_namedPath).constData(), target.constData()) != 0) {
        const QString why = systemReason();
        ::unlink(QFile::encodeName(m_namedPath).constData());
        m_namedPath.clear();
        return fail(why);
    }
    m_committed = true;
    // The folder's new entry on disk too, so that a power cut cannot bring the old name back
    // pointing nowhere.
    const int folder = ::open(QFile::encodeName(QFileInfo(m_target).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

QString FileReplacement::writeWhole(const QString& path, const QByteArray& bytes)
{
    FileReplacement file(path);
    if (!file.open())
        return file.errorString();
    if (file.device().write(bytes) != bytes.size())
        return file.device().errorString();
    if (!file.commit())
        return file.errorString();
    return {};
}

void FileReplacement::removeLeftovers(const QString& folder)
{
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({QStringLiteral(".*.kvrdesk-*.tmp")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QRegularExpressionMatch m = leftoverName.match(name);
        if (!m.hasMatch())
            continue;
        const pid_t pid = pid_t(m.captured(1).toLongLong());
        // Only writers that are gone: a running one is about to rename its file.
        if (pid == ::getpid() || pid <= 0 || ::kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        QFile::remove(dir.filePath(name));
    }
}

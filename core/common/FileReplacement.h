#pragma once
// Writes a file so that it is never seen half written: the new content goes into a file of
// its own in the target's folder, and only once it is whole (and on disk) does it take the
// target's name, in one rename. Until then the old file stays untouched; a program killed at
// any moment leaves either the old file or the whole new one.
//
// The new file is unnamed while it is written (Linux's O_TMPFILE), so a writer killed before
// the end leaves nothing behind. It gets a name only for the rename itself
// (".<target>.kvrdesk-<pid>.tmp"); the one leftover a kill can make is that name, between the
// two calls, and the next replacement of any file in that folder removes such names of writers
// that are no longer running. Where the file system offers no unnamed files, that name is used
// from the start.
//
// The new file keeps the old one's permissions (a private file stays private); a new file gets
// the usual ones (0666 less the umask). A target that is a symbolic link replaces the file the
// link points to.

#include <QFile>
#include <QString>

class FileReplacement
{
public:
    explicit FileReplacement(const QString& target);
    ~FileReplacement(); // abandons what is not committed: the old file stays as it was
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Makes the new file; false with errorString() when the folder cannot take one.
    bool open();
    // The new file, open for writing (and reading).
    QFile& device() { return m_device; }
    // A name through which a library that only writes to names can write the new file.
    QString writableName() const;
    // Puts the new file in place of the target; false with errorString() (the old file then
    // stays as it was).
    bool commit();
    QString errorString() const { return m_error; }
    QString target() const { return m_target; }

    // Writes bytes in place of path; an empty text, else the system's reason.
    static QString writeWhole(const QString& path, const QByteArray& bytes);
    // Removes the names left in folder by writers that were killed between naming their new
    // file and renaming it (their process is gone).
    static void removeLeftovers(const QString& folder);

private:
    bool fail(const QString& why);

    QString m_target;
    QString m_namedPath; // the new file's name while it has one
    QFile m_device;
    int m_fd = -1;
    bool m_unnamed = false;
    bool m_committed = false;
    QString m_error;
};

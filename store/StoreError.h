#pragma once
// What a store operation throws when it fails: the kind of failure, decided by the backend from
// its engine's own codes, and the engine's text for support; never a user-interface text.

#include <QString>
#include <stdexcept>

// A failed store operation.
class StoreError : public std::runtime_error
{
public:
    enum class Kind {
        Locked,         // another program holds the store or the record busy
        ReadOnly,       // the store may be read but not written
        NotFound,       // no store where it was looked for
        NotAStore,      // not a store of this program, or the key does not open it
        Damaged,        // the store's contents are broken
        Unreachable,    // no connection to the server could be made
        ConnectionLost, // the server's connection broke while in use
        TimedOut,       // the server gave up a statement that ran past its time limit
        NoPermission,   // the system or the server refuses this user
        RecordChanged,  // the record changed or vanished since it was read
        DiskFull,       // no room left to write
        Other,
    };

    explicit StoreError(const QString& text) : StoreError(Kind::Other, text) {}
    StoreError(Kind kind, const QString& text)
        : std::runtime_error(text.toStdString()), m_kind(kind), m_text(text)
    {
    }
    Kind kind() const { return m_kind; }
    // The engine's own text (English as the engine writes it), for support.
    QString text() const { return m_text; }

private:
    Kind m_kind;
    QString m_text;
};

// The record changed or vanished since the list was read: nothing was written.
class RecordChangedError : public StoreError
{
public:
    RecordChangedError()
        : StoreError(Kind::RecordChanged, QStringLiteral("The record changed or vanished since it was read."))
    {
    }
};

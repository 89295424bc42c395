#pragma once
// What a store operation throws when it fails: the store's own text, never a user-interface text.

#include <QString>
#include <stdexcept>

// A failed store operation, carrying the store's own error text.
class StoreError : public std::runtime_error
{
public:
    explicit StoreError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

// The record changed or vanished since the list was read: nothing was written.
class RecordChangedError : public StoreError
{
public:
    RecordChangedError() : StoreError(QStringLiteral("The record changed or vanished since it was read.")) {}
};

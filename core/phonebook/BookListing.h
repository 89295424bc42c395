#pragma once
// The phone book's list of names, without any window: each entry keeps the position its
// record had in the cursor that filled it, and the entries stand in alphabetical order of
// the Hebrew (Israel) collation, whatever the process locale is.

#include <QCollator>
#include <QHash>
#include <QList>
#include <QString>

struct BookEntry {
    QString name;
    int position = -1; // the record's 0-based position at fill time
};

class BookListing
{
public:
    BookListing();

    // The collation the list is ordered by: Hebrew letters in the order of the alphabet
    // (final forms beside their letters), Hebrew before Latin, Latin case-insensitive first.
    static QCollator collator();

    // Replaces the entries with the names given in record order (index = position) and
    // orders them. Equal names keep their record order. The collation keys of the names
    // are kept until the next fill, which then computes keys only for names new to it.
    void fill(const QStringList& namesInRecordOrder);
    void clear() { m_entries.clear(); }

    const QList<BookEntry>& entries() const { return m_entries; }
    int size() const { return int(m_entries.size()); }
    const BookEntry& at(int index) const { return m_entries.at(index); }

private:
    QCollator m_collator;
    QList<BookEntry> m_entries;
    QHash<QString, QCollatorSortKey> m_keys;
};

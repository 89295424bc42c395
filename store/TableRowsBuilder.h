#pragma once
// Collects a table as a backend reads it, record by record, into TableRows. A field with few
// distinct values (a department) keeps one copy of each value; a field that shows many distinct
// values early (names, numbers) is left alone after that. The caller's progress is asked every
// few hundred records and may stop the read.

#include "store/Store.h"

#include <vector>

class TableRowsBuilder
{
public:
    TableRowsBuilder(schema::Table table, const ReadProgress& progress);

    // Room for about this many records, so a long table does not grow the lists step by step.
    void expect(qint64 records);
    void beginRecord(qint64 rowid) { m_rows.rowids.append(rowid); }
    // The next field of the record, as stored.
    void addField(QByteArrayView stored);
    // Ends a record; throws StoreError when the progress asks to stop.
    void endRecord();
    TableRows take();

private:
    struct Repeats {
        QHash<QString, QString> seen;
        bool active = true;
    };

    schema::Table m_table;
    const ReadProgress& m_progress;
    TableRows m_rows;
    std::vector<Repeats> m_repeats;
    int m_field = 0;
    int m_sinceProgress = 0;
};

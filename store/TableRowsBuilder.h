#pragma once
// Collects a table as a backend reads it, record by record, into TableRows: the fields' bytes
// are copied as they come, and a value's text is made only when it is asked for. The caller's
// progress is asked every few hundred records and may stop the read.

#include "store/Store.h"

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
    schema::Table m_table;
    const ReadProgress& m_progress;
    TableRows m_rows;
    int m_sinceProgress = 0;
};

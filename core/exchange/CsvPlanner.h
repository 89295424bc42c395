#pragma once
// Plans the import of a CSV file a piece at a time, so that the rows planned so far can be
// shown while the rest of the file is read. Each piece is read, its records mapped and judged
// at once, and only the plan's compact rows are kept: the file's records are never all held.

#include "core/exchange/ImportPlan.h"
#include "core/exchange/RowJudge.h"

#include <memory>
#include <optional>

namespace exchange
{

class CsvPlanner
{
public:
    // How much of the file a step reads unless told otherwise.
    static constexpr qsizetype defaultPiece = 256 * 1024;

    // bytes: the whole file. mapping null: the one the file's headings suggest.
    CsvPlanner(Store& store, schema::Table table, const QString& fileName, const QByteArray& bytes,
               const ColumnMapping* mapping = nullptr);

    // Plans about piece more bytes of the file into plan; false once the plan is whole (every
    // row judged, or the whole file refused: then plan has no rows). Progress is told in bytes
    // of the file (stage Checking); ImportCancelled when it answers false. A store that
    // cannot be read throws StoreError.
    bool step(ImportPlan& plan, const ImportProgress& progress = {}, qsizetype piece = defaultPiece);
    bool finished() const { return m_finished; }

private:
    void takeRecords(ImportPlan& plan, const ImportProgress& progress);
    void refuse(ImportPlan& plan, const QString& problem, int line, bool keepHeader);

    Store& m_store;
    schema::Table m_table;
    QString m_fileName;
    QByteArray m_bytes;
    Utf8Pieces m_text;
    CsvRecordReader m_reader;
    std::optional<ColumnMapping> m_chosen;
    QList<CsvRecord> m_records; // read from the last piece, not yet planned
    bool m_started = false;
    bool m_finished = false;
    bool m_haveHeader = false;
    bool m_columnsMissing = false;
    std::optional<RecordMapper> m_mapper;
    std::optional<RowJudge> m_judge;
};

} // namespace exchange

/*
 * Plans a CSV import step by step. Utf8Pieces supplies pieces of the converted text, and
 * CsvRecordReader turns them into records. The first record fixes the file's header, the mapping
 * (chosen or guessed) and a RecordMapper; each later record is mapped and passed to a RowJudge,
 * which adds rows to the plan. Callers call step with the same plan until it returns false, and
 * refuse ends planning on any fault.
 */
#include "core/exchange/CsvPlanner.h"

namespace exchange
{

// m_bytes is declared before m_text and m_reader, so it is set first. The separator is detected
// from the whole body before any piece is read.
CsvPlanner::CsvPlanner(Store& store, schema::Table table, const QString& fileName, const QByteArray& bytes,
                       const ColumnMapping* mapping)
    : m_store(store), m_table(table), m_fileName(fileName), m_bytes(bytes), m_text(m_bytes),
      m_reader(detectCsvSeparator(m_text.body()))
{
    if (mapping)
        m_chosen = *mapping;
}

void CsvPlanner::refuse(ImportPlan& plan, const QString& problem, int line, bool keepHeader)
{
    // Rows already planned are dropped too. The header is kept only for missing columns, where the
    // plan still names the file's headings.
    plan.rows.clear();
    plan.mapping.clear();
    plan.encoding.clear();
    if (!keepHeader)
        plan.fileHeader.clear();
    plan.problem = problem;
    plan.problemLine = line;
    m_finished = true;
    m_judge.reset();
    m_bytes.clear();
}

bool CsvPlanner::step(ImportPlan& plan, const ImportProgress& progress, qsizetype piece)
{
    if (m_finished)
        return false;
    if (!m_started) {
        m_started = true;
        plan.table = m_table;
        plan.fileName = m_fileName;
        plan.rows.clear();
        plan.problem.clear();
        plan.problemLine = 0;
        if (!m_text.ok()) {
            refuse(plan, m_text.problem(), 0, false);
            return false;
        }
        plan.encoding = encodingName(m_text.encoding());
        // When bytes were replaced, the encoding shown carries their count.
        if (m_text.replaced() > 0)
            plan.encoding = texts::replacedBytes.arg(plan.encoding).arg(m_text.replaced());
    }
    const QByteArray text = m_text.next(piece);
    m_reader.read(text, m_records);
    if (m_text.atEnd())
        m_reader.finish(m_records);
    takeRecords(plan, progress);
    reportProgress(progress, ImportStage::Checking, m_text.done(), m_text.body().size());
    // Records completed before the problem are still judged, but refuse then clears their rows.
    if (!m_reader.problem().isEmpty()) {
        refuse(plan, m_reader.problem(), m_reader.problemLine(), false);
        return false;
    }
    if (!m_text.atEnd())
        return true;
    if (!m_haveHeader) {
        refuse(plan, texts::emptyFile, 0, false);
        return false;
    }
    // Reported only after the whole file has been read, so a fault in the file is told before a
    // missing column.
    if (m_columnsMissing) {
        const QStringList missing = missingColumns(m_table, plan.mapping);
        refuse(plan, texts::missingColumn.arg(missing.join(QStringLiteral(", "))), 1, true);
        return false;
    }
    m_finished = true;
    m_judge.reset();
    m_bytes.clear();
    return false;
}

void CsvPlanner::takeRecords(ImportPlan& plan, const ImportProgress& progress)
{
    for (CsvRecord& record : m_records) {
        if (!m_haveHeader) {
            m_haveHeader = true;
            plan.fileHeader = std::move(record.fields);
            // The mapping given to the constructor overrides the guess.
            plan.mapping = m_chosen ? *m_chosen : guessMapping(m_table, plan.fileHeader);
            m_columnsMissing = !missingColumns(m_table, plan.mapping).isEmpty();
            m_mapper.emplace(m_table, plan.fileHeader, plan.mapping);
            continue;
        }
        if (m_columnsMissing)
            continue; // read to its end all the same: a fault of the file is told first
        if (!m_judge)
            m_judge.emplace(m_table, readTableToJudge(m_store, m_table, progress), m_text.replaced() > 0);
        m_judge->add(plan.rows, record.line, m_mapper->record(record.fields));
        record.fields = QStringList();
    }
    m_records.clear();
}

} // namespace exchange

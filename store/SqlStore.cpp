#include "store/SqlStore.h"

#include "store/SqlNames.h"

SqlStore::SqlStore()
{
    // The schema's own names until the stored tables are read (a store that is being made).
    for (schema::Table table : schema::allTables) {
        for (const QLatin1String& field : schema::fieldNames(table))
            m_columns[std::size_t(table)] << quoteIdentifier(field);
    }
}

SqlStore::Transaction::Transaction(SqlStore& db) : m_db(db)
{
    if (m_db.m_openTransactions == 0)
        m_db.beginWork();
    ++m_db.m_openTransactions;
}

SqlStore::Transaction::~Transaction()
{
    if (m_done)
        return;
    if (--m_db.m_openTransactions == 0)
        m_db.rollbackWork();
}

void SqlStore::Transaction::commit()
{
    if (m_db.m_openTransactions == 1)
        m_db.commitWork();
    --m_db.m_openTransactions;
    m_done = true;
}

void SqlStore::requireTables(const QStringList& extraFields)
{
    const auto missing = [](const QString& table, const QString& field) {
        return StoreError(StoreError::Kind::NotAStore,
                          QStringLiteral("no such column: %1.%2").arg(table, field));
    };
    for (schema::Table table : schema::allTables) {
        const QString name = schema::tableName(table);
        const QStringList stored = storedFieldNames(name);
        if (stored.isEmpty())
            throw StoreError(StoreError::Kind::NotAStore, QStringLiteral("no such table: %1").arg(name));
        for (const QString& field : extraFields) {
            if (!stored.contains(field))
                throw missing(name, field);
        }
        QStringList found;
        if (table == schema::Table::PhoneBook) {
            // Reached by position: the first fields that are not the backend's own.
            for (const QString& field : stored) {
                if (!extraFields.contains(field) && found.size() < schema::fieldCount(table))
                    found << quoteIdentifier(field);
            }
            if (found.size() < schema::fieldCount(table))
                throw StoreError(StoreError::Kind::NotAStore,
                                 QStringLiteral("%1 holds %2 fields; %3 are needed")
                                     .arg(name)
                                     .arg(found.size())
                                     .arg(schema::fieldCount(table)));
        } else {
            for (const QLatin1String& field : schema::fieldNames(table)) {
                if (!stored.contains(field))
                    throw missing(name, field);
                found << quoteIdentifier(field);
            }
        }
        m_columns[std::size_t(table)] = found;
    }
}

void SqlStore::lockKey(schema::Table, int, const QString&) {}

bool SqlStore::containsText(schema::Table table, int field, const QString& text)
{
    return holdsText(table, field, text);
}

void SqlStore::insert(schema::Table table, const QStringList& values)
{
    Transaction tx(*this);
    insertRecord(table, values);
    tx.commit();
}

bool SqlStore::insertUnique(schema::Table table, const QStringList& values, int keyField)
{
    const QString key = keyField < values.size() ? values.at(keyField) : QString(QLatin1String(""));
    Transaction tx(*this);
    lockKey(table, keyField, key);
    if (holdsText(table, keyField, key))
        return false; // the transaction rolls back: nothing written
    insertRecord(table, values);
    tx.commit();
    return true;
}

void SqlStore::update(schema::Table table, const RecordIdentity& record, const QList<int>& fields,
                      const QStringList& values)
{
    Transaction tx(*this);
    if (updateRecord(table, record, fields, values) != 1)
        throw RecordChangedError();
    tx.commit();
}

void SqlStore::remove(schema::Table table, const RecordIdentity& record)
{
    Transaction tx(*this);
    if (removeRecord(table, record) != 1)
        throw RecordChangedError();
    tx.commit();
}

void SqlStore::removeAll(schema::Table table)
{
    Transaction tx(*this);
    removeRecords(table);
    tx.commit();
}

std::unique_ptr<StoreTransaction> SqlStore::beginTransaction()
{
    return std::make_unique<Transaction>(*this);
}

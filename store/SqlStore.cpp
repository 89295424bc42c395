/*
 * Implements nested write transactions with one counter shared by every Transaction of a store.
 * Only the first one opened begins the backend's work, only the commit that takes the count from
 * one to zero commits it, and a Transaction dropped uncommitted rolls back once the count reaches
 * zero. Each write opens such a transaction, so it commits alone or joins the caller's.
 */
#include "store/SqlStore.h"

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
    // An inner transaction dropped uncommitted only lowers the count; rollback happens only when
    // the count reaches zero.
    if (--m_db.m_openTransactions == 0)
        m_db.rollbackWork();
}

void SqlStore::Transaction::commit()
{
    // commitWork runs before the count drops, so if it throws, m_done stays false and the
    // destructor rolls back.
    if (m_db.m_openTransactions == 1)
        m_db.commitWork();
    --m_db.m_openTransactions;
    m_done = true;
}

void SqlStore::requireTables(const QStringList& extraFields)
{
    for (schema::Table table : schema::allTables) {
        const QString name = schema::tableName(table);
        const QStringList stored = storedFieldNames(name);
        if (stored.isEmpty())
            throw StoreError(QStringLiteral("no such table: %1").arg(name));
        for (const QLatin1String& field : schema::fieldNames(table)) {
            if (!stored.contains(field))
                throw StoreError(QStringLiteral("no such column: %1.%2").arg(name, field));
        }
        for (const QString& field : extraFields) {
            if (!stored.contains(field))
                throw StoreError(QStringLiteral("no such column: %1.%2").arg(name, field));
        }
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
    // A missing key field counts as empty text.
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
    // Any count other than one means the record changed since it was read; throwing skips the
    // commit, so the transaction rolls back.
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

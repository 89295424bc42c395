#include "tests/support/TempStore.h"

#include "shell/AppInfo.h"
#include "store/Cursor.h"

#include <QDir>

schema::Table tableNamed(const QString& name)
{
    for (schema::Table t : schema::allTables) {
        if (schema::tableName(t) == name)
            return t;
    }
    throw StoreError(QStringLiteral("no such table: %1").arg(name));
}

TempStore::TempStore()
{
    SqlCipherStore::createEmpty(path(), appinfo::storePassword);
    m_db = SqlCipherStore::open(path(), appinfo::storePassword);
}

TempStore::~TempStore() = default;

QString TempStore::path() const
{
    return QDir(m_dir.path()).filePath(appinfo::storeFileName);
}

SqlCipherStore& TempStore::other()
{
    if (!m_other)
        m_other = SqlCipherStore::open(path(), appinfo::storePassword);
    return *m_other;
}

void TempStore::insert(const QString& table, const QList<QStringList>& rows)
{
    const schema::Table t = tableNamed(table);
    auto tx = other().beginTransaction();
    for (const QStringList& r : rows)
        other().insert(t, r);
    tx->commit();
}

void TempStore::execOther(const QString& sql)
{
    other().exec(sql.toUtf8().constData());
}

QList<QStringList> TempStore::rows(const QString& table)
{
    Cursor c(other(), tableNamed(table));
    QList<QStringList> out;
    for (int i = 0; i < c.recordCount(); ++i)
        out << c.recordAt(i);
    return out;
}

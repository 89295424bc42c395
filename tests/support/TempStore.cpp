#include "tests/support/TempStore.h"

#include "directory/store/Cursor.h"
#include "shell/common/AppInfo.h"
#include "shell/common/Globals.h"

#include <QDir>
#include <QTest>

TempStore::TempStore()
{
    Database::createEmpty(path(), appinfo::storePassword);
    m_db = Database::open(path(), appinfo::storePassword);
    gDB = m_db.get();
}

TempStore::~TempStore()
{
    if (gDB == m_db.get())
        gDB = nullptr;
}

QString TempStore::path() const
{
    return QDir(m_dir.path()).filePath(appinfo::storeFileName);
}

void TempStore::insert(const QString& table, const QList<QStringList>& rows)
{
    auto other = Database::open(path(), appinfo::storePassword);
    Cursor c(*other, table);
    for (const QStringList& r : rows)
        c.addNew(r);
}

void TempStore::execOther(const QString& sql)
{
    auto other = Database::open(path(), appinfo::storePassword);
    other->exec(sql.toUtf8().constData());
}

QList<QStringList> TempStore::rows(const QString& table)
{
    auto other = Database::open(path(), appinfo::storePassword);
    Cursor c(*other, table);
    QList<QStringList> out;
    for (int i = 0; i < c.recordCount(); ++i)
        out << c.recordAt(i);
    return out;
}

#pragma once
// The extensions table the directory benchmarks read: n records with numbers 1..n in a
// scrambled order, Hebrew names and forty departments, written into the store file at path.

#include "shell/AppInfo.h"
#include "store/SqlCipherStore.h"

inline void fillDirectoryTable(const QString& path, int n)
{
    auto db = SqlCipherStore::open(path, appinfo::storePassword);
    db->exec("BEGIN");
    db->exec("DELETE FROM stations");
    const QByteArray sql =
        QStringLiteral("WITH RECURSIVE k(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM k WHERE x < %1)"
                       " INSERT INTO stations SELECT (x * 7919) % %1 + 1,"
                       " 'שם פרטי ומשפחה ' || x, 'מחלקה ' || (x % 40) FROM k")
            .arg(n)
            .toUtf8();
    db->exec(sql.constData());
    db->exec("COMMIT");
}

// The day's backup against the windows: prints how long a backup of a large store takes and
// the longest the user-interface thread waited between two ticks of a 5 ms timer meanwhile,
// while it also wrote records to the store now and then (the goal: no wait over 50 ms).

#include "shell/AppInfo.h"
#include "shell/DailyBackup.h"
#include "store/Cursor.h"
#include "store/SqlCipherStore.h"
#include "store/StoreBackup.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int records = argc > 1 ? std::atoi(argv[1]) : 50000;
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("price.mdb"));
    SqlCipherStore::createEmpty(path, appinfo::storePassword);
    auto db = SqlCipherStore::open(path, appinfo::storePassword);
    {
        auto tx = db->beginTransaction();
        for (int i = 0; i < records; ++i)
            db->insert(schema::Table::Extensions,
                       {QString::number(i), QStringLiteral("שלוחה מספר %1 בקומה השנייה").arg(i),
                        QStringLiteral("מכירות")});
        tx->commit();
    }
    const QDate today(2026, 1, 1);
    QElapsedTimer total;
    QElapsedTimer sinceTick;
    qint64 longestWait = 0;
    int writes = 0;
    DailyBackup backup;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longestWait = std::max(longestWait, sinceTick.restart());
        if (++writes % 20 == 0) {
            QElapsedTimer w;
            w.start();
            db->insert(schema::Table::PhoneBook, {QStringLiteral("כהן"), QString::number(writes)});
            longestWait = std::max(longestWait, w.elapsed());
        }
        if (!backup.isRunning())
            app.quit();
    });
    total.start();
    sinceTick.start();
    backup.start(path, today);
    tick.start(5);
    app.exec();
    std::printf(
        "backup of %d extensions (%lld KiB): %lld ms; longest wait of the user-interface thread: %lld ms; "
        "%d writes meanwhile\n",
        records, static_cast<long long>(QFileInfo(path).size() / 1024),
        static_cast<long long>(total.elapsed()), static_cast<long long>(longestWait), writes / 20);
    return storebackup::list(path).size() == 1 ? 0 : 1;
}

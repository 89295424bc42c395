// Prints how long the phone book takes to fill its list of 10,000 names and to show the
// details of a chosen entry, on a real encrypted store in a temporary folder.
// Run: QT_QPA_PLATFORM=offscreen <build>/bin/bench_phonebook [entries] [rounds]

#include "core/phonebook/BookListing.h"
#include "phonebook/PhoneBookWindow.h"
#include "shell/AppInfo.h"
#include "store/Cursor.h"
#include "store/SqlCipherStore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QListView>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace
{

const char* const first[] = {"אבי", "בני",  "גיל", "דנה",  "הדס",   "ורד",   "זיו",  "חן",    "טל",
                             "יעל", "כרמל", "לאה", "מיכל", "נועה",  "סהר",   "עדי",  "פנינה", "ציפי",
                             "רון", "שי",   "תמר", "Adam", "bella", "Chris", "dana", "Eve"};
const char* const last[] = {"כהן",   "לוי",    "מזרחי", "פרץ",   "ביטון",
                            "אברהם", "פרידמן", "שפירא", "Smith", "jones"};

// Wall-clock time and the time this thread really ran: on a machine shared with other work
// the second shows the program's own cost, the first what a user would wait.
class Clock
{
public:
    void start()
    {
        m_wall.start();
        m_cpu = cpuNow();
    }
    double wallMs() const { return static_cast<double>(m_wall.nsecsElapsed()) / 1e6; }
    double cpuMs() const { return static_cast<double>(cpuNow() - m_cpu) / 1e6; }

private:
    static qint64 cpuNow()
    {
        timespec ts;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
    }
    QElapsedTimer m_wall;
    qint64 m_cpu = 0;
};

struct Series {
    std::vector<double> wall, cpu;
    void add(const Clock& c)
    {
        wall.push_back(c.wallMs());
        cpu.push_back(c.cpuMs());
    }
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void print(const char* what, const Series& s, double goal)
{
    std::printf("%-44s wall: min %8.3f median %8.3f ms | cpu: min %8.3f median %8.3f ms  (goal <= %g ms)\n",
                what, *std::min_element(s.wall.begin(), s.wall.end()), median(s.wall),
                *std::min_element(s.cpu.begin(), s.cpu.end()), median(s.cpu), goal);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    const int entries = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;

    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(appinfo::storeFileName);
    SqlCipherStore::createEmpty(path, appinfo::storePassword);
    auto db = SqlCipherStore::open(path, appinfo::storePassword);
    {
        QRandomGenerator rng(1234);
        auto tx = db->beginTransaction();
        for (int i = 0; i < entries; ++i) {
            const QString name = QString::fromUtf8(first[rng.bounded(int(std::size(first)))]) +
                                 QLatin1Char(' ') +
                                 QString::fromUtf8(last[rng.bounded(int(std::size(last)))]) +
                                 QLatin1Char(' ') + QString::number(rng.bounded(1000));
            db->insert(schema::Table::PhoneBook,
                       {name, QStringLiteral("03-%1").arg(rng.bounded(10000000), 7, 10, QLatin1Char('0')),
                        QStringLiteral("05%1").arg(rng.bounded(100000000), 8, 10, QLatin1Char('0')),
                        QStringLiteral("רחוב הרצל %1, תל אביב").arg(i),
                        QStringLiteral("user%1@example.org").arg(i),
                        QStringLiteral("הערה קצרה על הרשומה %1\nשורה שנייה").arg(i)});
        }
        tx->commit();
    }

    QWidget host;
    host.resize(1010, 530);
    auto* book = new PhoneBookWindow(*db, &host);
    const auto nameList = [&book] { return book->findChild<QListView*>(QStringLiteral("List1")); };
    host.show();
    QCoreApplication::processEvents();
    std::printf("phone book of %d entries, %d rounds\n", nameList()->model()->rowCount(), rounds);

    Series fill, fillPaint, choose, read, order, open;
    Clock t;
    for (int r = 0; r < rounds; ++r) {
        // Opening the window: the first fill, every collation key computed, first name chosen.
        delete book;
        t.start();
        book = new PhoneBookWindow(*db, &host);
        open.add(t);
    }
    book->show();
    QListView* const list = nameList();
    for (int r = 0; r < rounds; ++r) {
        // The parts of a fill: reading the table, ordering the names.
        t.start();
        Cursor c(*db, schema::Table::PhoneBook);
        QStringList names;
        for (int i = 0; i < c.recordCount(); ++i)
            names << c.fieldAt(i, 0);
        read.add(t);
        t.start();
        BookListing listing;
        listing.fill(names);
        order.add(t);

        t.start();
        book->fillList();
        fill.add(t);
        // The same fill, until the list has been painted again.
        t.start();
        book->fillList();
        list->viewport()->repaint();
        fillPaint.add(t);
    }
    QRandomGenerator rng(99);
    Series chooseOnly;
    const QLabel* const email = book->findChild<QLabel*>(QStringLiteral("lblLeft3"));
    for (int r = 0; r < rounds * 10; ++r) {
        const int row = rng.bounded(list->model()->rowCount());
        t.start();
        list->setCurrentIndex(list->model()->index(row, 0));
        chooseOnly.add(t);
        // Everything the choice left to paint (the list's marked row and the five labels).
        QCoreApplication::processEvents();
        choose.add(t);
        if (email->text().isEmpty()) {
            std::printf("details not shown\n");
            return 1;
        }
    }
    print("  part: read the table through a cursor", (read), 100);
    print("  part: order the names by collation", (order), 100);
    print("open the window (first fill, first chosen)", (open), 100);
    print("fill again (fillList, as after a change)", (fill), 100);
    print("fill again and paint the list", (fillPaint), 100);
    print("choose an entry, details set in the labels", (chooseOnly), 5);
    print("choose an entry, details shown and painted", (choose), 5);
    delete book;
    return 0;
}

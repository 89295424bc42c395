// Times the guide's search per keystroke: every prefix of a set of typed queries is looked up
// in the index of each telephone, many times over, and the median, 95th percentile and worst
// time per keystroke are printed; then the same typing into the real guide window's search box,
// where each keystroke also fills the hit list. A keystroke should cost at most 5 ms.
//
//   bench_guide_search            figures (run with QT_QPA_PLATFORM=offscreen without a display)

#include "KeystrokeFigures.h"
#include "core/guide/GuideSearch.h"
#include "guide/GuideWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <cstdio>

namespace
{

const QStringList typed = {
    QStringLiteral("חניה על קו"), QStringLiteral("הרמת השפופרת"), QStringLiteral("HOLD"),
    QStringLiteral("flash"),      QStringLiteral("שיחה"),         QStringLiteral("חֲנִיָּה"),
    QStringLiteral("קו חם"),      QStringLiteral("סיסמה"),        QStringLiteral("זזזזזזזז"),
    QStringLiteral("ה"),          QStringLiteral("STORE"),        QStringLiteral("לחץ על כפתור"),
};

void print(const char* what, const KeystrokeFigures& f)
{
    std::printf("%-44s %7d keystrokes  median %.4f ms  p95 %.4f ms  worst %.4f ms\n", what, f.keystrokes,
                f.median, f.p95, f.worst);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("kvrdesk-bench"));

    for (guide::Telephone phone : {guide::Telephone::System, guide::Telephone::Ordinary}) {
        QElapsedTimer build;
        build.start();
        const guide::GuideSearchIndex index(phone);
        const double buildMs = double(build.nsecsElapsed()) / 1e6;
        QList<qint64> nanos;
        int hits = 0;
        for (int round = 0; round < 200; ++round)
            for (const QString& query : typed)
                for (qsizetype n = 1; n <= query.size(); ++n) {
                    QElapsedTimer t;
                    t.start();
                    hits += int(index.find(QStringView(query).left(n)).size());
                    nanos.append(t.nsecsElapsed());
                }
        std::printf("%s telephone: index built in %.3f ms (%d hits found in all)\n",
                    phone == guide::Telephone::System ? "system" : "ordinary", buildMs, hits);
        print("  search in the index", keystrokeFigures(nanos));
    }

    // Typing into the window: the search, the hit list filled, the tree swapped for the list.
    GuideWindow window;
    window.show();
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("txtSearch"));
    auto* list = window.findChild<QListWidget*>(QStringLiteral("lstSearchHits"));
    if (!box || !list)
        return 1;
    QList<qint64> nanos;
    for (int round = 0; round < 20; ++round)
        for (const QString& query : typed) {
            for (qsizetype n = 1; n <= query.size(); ++n) {
                QElapsedTimer t;
                t.start();
                box->setText(query.left(n));
                nanos.append(t.nsecsElapsed());
            }
            box->clear();
        }
    print("typing into the guide window's search box", keystrokeFigures(nanos));
    return 0;
}

// The start-up reference: a bare Qt window of the program's size, right to left, with Hebrew
// labels and a 30-row Hebrew tree, as any Qt program that shows such a window has to start it.
// It links Qt's widgets alone, so that its start loads no library of the program's. It prints
// the same figures as `bench_startup` once its window is idle (bench/StartupProbe.h);
// bench/startup.sh starts the two in turn.

#include "bench/StartupProbe.h"
#include "widgets/Twips.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    QWidget w;
    w.setWindowTitle(QStringLiteral("חלון עברי"));
    w.setFixedSize(twips::size(15105, 9240));
    auto* layout = new QVBoxLayout(&w);
    auto* strip = new QHBoxLayout;
    for (const char* text : {"מרכזיות", "הוראות הפעלה", "רשימת קווים ושלוחות", "ספר טלפונים", "יציאה"})
        strip->addWidget(new QLabel(QString::fromUtf8(text)));
    layout->addLayout(strip);
    auto* tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    for (int i = 0; i < 30; ++i) {
        auto* item = new QTreeWidgetItem(tree, {QStringLiteral("פעולה מספר %1 בטלפון").arg(i + 1)});
        item->setForeground(0, i % 3 == 0 ? Qt::red : Qt::blue);
    }
    tree->expandAll();
    layout->addWidget(tree);
    layout->addWidget(new QLabel(QStringLiteral("טלפון חכם מסדרת 773X")));
    w.show();
    startupprobe::reportWhenIdle(&w, startupprobe::quit);
    return app.exec();
}

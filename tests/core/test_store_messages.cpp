// What the user is told when the store refuses: a Hebrew text chosen by the kind of failure,
// one that holds for a file and for the office's server alike, with the store's own text kept
// below it for support.

#include "core/common/StoreMessages.h"

#include <QSet>
#include <QTest>

using Kind = StoreError::Kind;
Q_DECLARE_METATYPE(StoreError::Kind)

namespace
{
const QList<Kind> everyKind{Kind::Locked,       Kind::ReadOnly,      Kind::NotFound,       Kind::NotAStore,
                            Kind::Damaged,      Kind::Unreachable,   Kind::ConnectionLost, Kind::TimedOut,
                            Kind::NoPermission, Kind::RecordChanged, Kind::DiskFull,       Kind::Other};
} // namespace

class TestStoreMessages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyKindHasItsOwnHebrewReason();
    void shownTextsPutTheReasonAboveTheStoresText_data();
    void shownTextsPutTheReasonAboveTheStoresText();
};

void TestStoreMessages::everyKindHasItsOwnHebrewReason()
{
    QSet<QString> seen;
    for (Kind kind : everyKind) {
        const QString reason = storemessages::reason(kind);
        QVERIFY2(!reason.isEmpty() && reason.front().script() == QChar::Script_Hebrew, qPrintable(reason));
        // The store may be the office's server: no reason speaks of a file.
        QVERIFY2(!reason.contains(QStringLiteral("קובץ")), qPrintable(reason));
        QVERIFY2(!seen.contains(reason), qPrintable(reason));
        seen.insert(reason);
    }
}

void TestStoreMessages::shownTextsPutTheReasonAboveTheStoresText_data()
{
    QTest::addColumn<Kind>("kind");
    for (Kind kind : everyKind)
        QTest::newRow(qPrintable(QString::number(int(kind)))) << kind;
}

void TestStoreMessages::shownTextsPutTheReasonAboveTheStoresText()
{
    QFETCH(Kind, kind);
    const StoreError error(kind, QStringLiteral("engine words"));
    const QString below = QStringLiteral("\n\nengine words");
    const QString reason = storemessages::reason(kind);
    if (kind == Kind::RecordChanged) {
        // Nothing for support: the list simply moved on.
        QCOMPARE(storemessages::writeFailed(error), storemessages::listChanged());
        QCOMPARE(storemessages::textFor(error), storemessages::listChanged());
        return;
    }
    for (const QString& shown :
         {storemessages::writeFailed(error), storemessages::readFailed(error), storemessages::textFor(error),
          storemessages::openFailed(QStringLiteral("postgresql://desk@office/kvr"), error)}) {
        QVERIFY2(shown.endsWith(below), qPrintable(shown));
        QVERIFY2(shown.contains(reason), qPrintable(shown));
        QVERIFY2(shown.indexOf(reason) < shown.indexOf(below), qPrintable(shown));
    }
}

QTEST_GUILESS_MAIN(TestStoreMessages)
#include "test_store_messages.moc"

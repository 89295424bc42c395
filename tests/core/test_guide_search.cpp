// Finding instructions by a word without any window: how texts are compared, and which subjects
// the index finds, checked against a plain scan of every printed line.
#include "core/common/SearchText.h"
#include "core/guide/FeatureTree.h"
#include "core/guide/GuideSearch.h"
#include "core/guide/ReferenceRows.h"
#include "core/guide/ScreenRenderer.h"
#include "core/guide/Subjects.h"

#include <QRegularExpression>
#include <QtTest>

using namespace guide;

namespace
{

// The comparison written out a second way: drop the marks with a pattern, map the final
// letters with a table, lower the Latin letters.
QString plainFold(QString s)
{
    static const QRegularExpression marks(
        QStringLiteral("[\\x{0591}-\\x{05BD}\\x{05BF}\\x{05C1}\\x{05C2}\\x{05C4}\\x{05C5}\\x{05C7}"
                       "\\x{200E}\\x{200F}\\x{061C}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"));
    s.remove(marks);
    const QString finals = QStringLiteral("ךםןףץ"), ordinary = QStringLiteral("כמנפצ");
    for (int i = 0; i < finals.size(); ++i)
        s.replace(finals.at(i), ordinary.at(i));
    return s.toLower();
}

struct Expected {
    QString nodeText;
    int lineIndex = -1;
};

// Every subject of the telephone's tree whose first line (or, failing that, title or node text)
// holds the query, by scanning the rendered screens one by one.
QList<Expected> scan(Telephone telephone, const QString& query)
{
    QList<Expected> out;
    const QString needle = plainFold(query);
    if (needle.trimmed().isEmpty())
        return out;
    for (const TreeNode& node : featureTree(telephone)) {
        const Subject* subject = findSubject(node.text.toString());
        if (!subject)
            continue;
        const ScreenDef* screen = subject->screen;
        if (!screen && subject->panel == ReferencePanel::FeatureCodes)
            screen = &programmingInstructions;
        int line = -1;
        if (screen) {
            const auto lines = renderScreen(*screen, telephone, inkBlack).lines;
            for (int i = 0; i < lines.size() && line < 0; ++i)
                if (plainFold(lines.at(i).text).contains(needle))
                    line = int(i);
        }
        const bool inTitle =
            (subject->screen && plainFold(subject->screen->title.toString()).contains(needle)) ||
            plainFold(subject->nodeText.toString()).contains(needle);
        if (line >= 0 || inTitle)
            out.append({subject->nodeText.toString(), line});
    }
    return out;
}

} // namespace

class TestGuideSearch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void folding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("points") << QStringLiteral("שָׁלוֹם") << QStringLiteral("שלומ");
        QTest::newRow("cantillation") << QStringLiteral("בְּרֵאשִׁ֖ית") << QStringLiteral("בראשית");
        QTest::newRow("final letters") << QStringLiteral("ךםןףץ") << QStringLiteral("כמנפצ");
        QTest::newRow("ordinary letters stay") << QStringLiteral("כמנפצ") << QStringLiteral("כמנפצ");
        QTest::newRow("latin case") << QStringLiteral("Hold FLASH") << QStringLiteral("hold flash");
        QTest::newRow("direction marks")
            << QStringLiteral("\u200Fקו\u200E \u202Bחם\u202C\u2067x\u2069") << QStringLiteral("קו חמx");
        QTest::newRow("maqaf and punctuation stay")
            << QStringLiteral("בית־ספר (1-8) ->") << QStringLiteral("בית־ספר (1-8) ->");
        QTest::newRow("empty") << QString() << QString();
    }
    void folding()
    {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(searchtext::fold(text), folded);
        QCOMPARE(plainFold(text), folded); // the second way agrees
    }

    // Each folded character knows where it came from; the last entry is the text's end.
    void origins()
    {
        QList<int> from;
        QCOMPARE(searchtext::fold(QStringLiteral("שָׁלוֹם!"), &from), QStringLiteral("שלומ!"));
        QCOMPARE(from, (QList<int>{0, 3, 4, 6, 7, 8}));
    }

    void findsWhatAScanFinds_data()
    {
        QTest::addColumn<int>("telephone");
        QTest::addColumn<QString>("query");
        const QStringList queries{QStringLiteral("חניה"),  QStringLiteral("חֲנִיָּה"),  QStringLiteral("hold"),
                                  QStringLiteral("FLASH"), QStringLiteral("קו חם"), QStringLiteral("באזור"),
                                  QStringLiteral("שיחה"),  QStringLiteral("ם"),     QStringLiteral("store"),
                                  QStringLiteral("זזזז"),  QStringLiteral("7395"),  QStringLiteral(" ")};
        for (int t : {int(Telephone::System), int(Telephone::Ordinary)})
            for (const QString& q : queries)
                QTest::addRow("%s %s", t ? "ordinary" : "system", qPrintable(q)) << t << q;
    }
    void findsWhatAScanFinds()
    {
        QFETCH(int, telephone);
        QFETCH(QString, query);
        const auto phone = Telephone(telephone);
        const GuideSearchIndex index(phone);
        const QList<SearchHit> hits = index.find(query);
        const QList<Expected> expected = scan(phone, query);
        QCOMPARE(hits.size(), expected.size());
        for (int i = 0; i < hits.size(); ++i) {
            const SearchHit& hit = hits.at(i);
            QCOMPARE(hit.nodeText, expected.at(i).nodeText);
            QCOMPARE(hit.lineIndex, expected.at(i).lineIndex);
            QVERIFY(hit.subject && hit.subject->nodeText == hit.nodeText);
            // the marked stretch is the query itself, once folded
            const QString& text = hit.lineIndex >= 0 ? hit.lineText : hit.title;
            QString marked = text.mid(hit.start, hit.length);
            if (hit.lineIndex < 0 && plainFold(marked) != plainFold(query))
                marked = hit.nodeText.mid(hit.start, hit.length);
            QCOMPARE(plainFold(marked), plainFold(query));
        }
    }

    void telephonesDiffer()
    {
        // the system telephone's key names are not printed on the ordinary extension's screens
        QVERIFY(!GuideSearchIndex(Telephone::System).find(QStringLiteral("HOLD")).isEmpty());
        QVERIFY(GuideSearchIndex(Telephone::Ordinary).find(QStringLiteral("HOLD")).isEmpty());
        QVERIFY(!GuideSearchIndex(Telephone::Ordinary).find(QStringLiteral("flash")).isEmpty());
    }

    void emptyQueryFindsNothing()
    {
        const GuideSearchIndex index(Telephone::System);
        QVERIFY(index.find(QString()).isEmpty());
        QVERIFY(index.find(QStringLiteral("\u200F")).isEmpty());
        QVERIFY(index.find(QStringLiteral("\u05B8")).isEmpty()); // a lone point
    }
};

QTEST_MAIN(TestGuideSearch)
#include "test_guide_search.moc"

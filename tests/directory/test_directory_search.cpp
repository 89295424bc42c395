// Finding records in the directory window as a user does, over a real store: the search box
// keeps the rows whose number, name or department holds the typed text, chooses the first,
// counts what is shown and says when nothing matched; the search survives list switches and
// refills; printing and export offer the rows shown beside the whole list.

#include "directory/DirectoryWindow.h"
#include "printing/PrinterChoiceDialog.h"
#include "printing/Printers.h"
#include "tests/directory/DirectoryTestKit.h"
#include "tests/printing/PdfTools.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/MsgResponder.h"
#include "tests/support/TempStore.h"

#include <QAction>
#include <QFile>
#include <QRadioButton>
#include <QScopeGuard>
#include <QtTest>

namespace
{
// Extensions in number order: 12, 17, 201, 340, 0455.
const QList<QStringList> extensions{
    {"0455", "דנה כהן", "רפת"},       {"201", "Zoe Smith", "הנהלה"}, {"17", "מיכאל אבן", "Sales"},
    {"12", "שָׁלוֹם מזרחי", "רפת וחלב"}, {"340", "יוסף לוי", "מחסן"},
};
const QList<QStringList> lines{
    {"054-1234567", "סלולרי מנהל", "הנהלה"},
    {"+972-52-7654321", "קו בינלאומי", "מכירות"},
    {"03-5551234", "קו ראשי", "משרד"},
};

QLineEdit* searchBox(DirectoryWindow& w)
{
    return kit::lineEdit(w, QStringLiteral("Text1"));
}

// Types text into the search box key by key; an empty text is typed and taken back.
void search(DirectoryWindow& w, const QString& text)
{
    searchBox(w)->clear();
    if (text.isEmpty()) {
        kit::type(searchBox(w), QStringLiteral("x"));
        QTest::keyClick(searchBox(w), Qt::Key_Backspace);
    } else {
        kit::type(searchBox(w), text);
    }
}

QString countText(DirectoryWindow& w)
{
    return kit::label(&w, QStringLiteral("lblShownCount"))->text();
}

bool nothingFoundShown(DirectoryWindow& w)
{
    QLabel* note = kit::label(&w, QStringLiteral("lblNothingFound"));
    return note->isVisible() && note->text() == QStringLiteral("לא נמצאו רשומות מתאימות לחיפוש");
}

QAction* menuAction(DirectoryWindow& w, const QString& name)
{
    return kit::find<QAction>(kit::button(w, QStringLiteral("cmdExchange")), name);
}

struct Fixture {
    TempStore ts;
    DirectoryWindow* w = nullptr;
    Fixture()
    {
        ts.insert(QStringLiteral("stations"), extensions);
        ts.insert(QStringLiteral("lines"), lines);
        w = new DirectoryWindow(ts.db(), nullptr);
        w->show();
    }
    ~Fixture() { delete w; }
};
} // namespace

class TestDirectorySearch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void queries_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names"); // shown, in the list's order
        const QStringList all{"שָׁלוֹם מזרחי", "מיכאל אבן", "Zoe Smith", "יוסף לוי", "דנה כהן"};
        QTest::newRow("surname") << 0 << "כהן" << QStringList{"דנה כהן"};
        QTest::newRow("middle of a name") << 0 << "כאל א" << QStringList{"מיכאל אבן"};
        QTest::newRow("number fragment") << 0 << "455" << QStringList{"דנה כהן"};
        QTest::newRow("number fragment in two rows")
            << 0 << "1" << QStringList{"שָׁלוֹם מזרחי", "מיכאל אבן", "Zoe Smith"};
        QTest::newRow("digits without the separators") << 1 << "0541234" << QStringList{"סלולרי מנהל"};
        QTest::newRow("digits with other separators") << 1 << "555 12" << QStringList{"קו ראשי"};
        QTest::newRow("number as written") << 1 << "03-555" << QStringList{"קו ראשי"};
        QTest::newRow("international prefix") << 1 << "+972" << QStringList{"קו בינלאומי"};
        QTest::newRow("department") << 0 << "רפת" << QStringList{"שָׁלוֹם מזרחי", "דנה כהן"};
        QTest::newRow("latin in another case") << 0 << "zoe" << QStringList{"Zoe Smith"};
        QTest::newRow("latin department in capitals") << 0 << "SALES" << QStringList{"מיכאל אבן"};
        QTest::newRow("final letter typed where the text has the ordinary one")
            << 0 << "מיךאל" << QStringList{"מיכאל אבן"};
        QTest::newRow("typed without the points stored") << 0 << "שלום" << QStringList{"שָׁלוֹם מזרחי"};
        QTest::newRow("typed with points") << 0 << "לֵוִי" << QStringList{"יוסף לוי"};
        QTest::newRow("no hit") << 0 << "זזז" << QStringList{};
        QTest::newRow("empty") << 0 << "" << all;
    }
    void queries()
    {
        QFETCH(int, list);
        QFETCH(QString, typed);
        QFETCH(QStringList, names);
        Fixture f;
        DirectoryWindow& w = *f.w;
        kit::listButton(w, list)->click();
        const int total = int(list == 0 ? extensions.size() : lines.size());
        QCOMPARE(countText(w), QStringLiteral("%1 מתוך %1").arg(total));
        kit::chooseRow(w, 2);
        search(w, typed);
        QCOMPARE(kit::column(w, 1), names);
        QCOMPARE(countText(w), QStringLiteral("%1 מתוך %2").arg(names.size()).arg(total));
        QCOMPARE(nothingFoundShown(w), names.isEmpty());
        // The first row shown is chosen, so edit and delete act on what the user sees; with
        // none shown, none is chosen.
        QCOMPARE(w.chosenRow(), names.isEmpty() ? 0 : 1);
        if (!names.isEmpty())
            QCOMPARE(kit::grid(w)->textMatrix(w.chosenRow(), 1), names.first());
        QCOMPARE(kit::button(w, QStringLiteral("cmdEditData"))->isEnabled(), !names.isEmpty());
        QCOMPARE(kit::button(w, QStringLiteral("cmdDelData"))->isEnabled(), !names.isEmpty());
        // The search leaves the rows read alone.
        QCOMPARE(kit::rowsRead(w), total);
    }

    // Switching lists keeps the text and searches the new list; a refill after another
    // program's change keeps the search and the chosen record.
    void searchStaysThroughSwitchesAndRefills()
    {
        Fixture f;
        DirectoryWindow& w = *f.w;
        search(w, QStringLiteral("קו"));
        QCOMPARE(kit::column(w, 1), QStringList{});
        QVERIFY(nothingFoundShown(w));
        kit::listButton(w, 1)->click();
        QCOMPARE(searchBox(w)->text(), QStringLiteral("קו"));
        QCOMPARE(kit::column(w, 1), (QStringList{"קו בינלאומי", "קו ראשי"}));
        QCOMPARE(countText(w), QStringLiteral("2 מתוך 3"));
        QVERIFY(!nothingFoundShown(w));
        kit::chooseRow(w, 2);
        f.ts.insert(QStringLiteral("lines"), {{"02-1", "קו פקס", "משרד"}, {"02-2", "אחר", "משרד"}});
        w.fillList(); // as bringing the window to the front does
        QCOMPARE(kit::column(w, 1), (QStringList{"קו בינלאומי", "קו פקס", "קו ראשי"}));
        QCOMPARE(countText(w), QStringLiteral("3 מתוך 5"));
        QCOMPARE(kit::grid(w)->textMatrix(w.chosenRow(), 1), QStringLiteral("קו ראשי"));
        kit::listButton(w, 0)->click();
        QCOMPARE(kit::column(w, 1), QStringList{});
        QCOMPARE(countText(w), QStringLiteral("0 מתוך 5"));
    }

    // Sorting keeps the search; names sort in the Hebrew collation, Hebrew before Latin, and
    // the chosen record stays chosen.
    void sortingKeepsTheSearchAndTheChoice()
    {
        Fixture f;
        DirectoryWindow& w = *f.w;
        kit::clickHeading(w, 1);
        QCOMPARE(kit::column(w, 1),
                 (QStringList{"דנה כהן", "יוסף לוי", "מיכאל אבן", "שָׁלוֹם מזרחי", "Zoe Smith"}));
        search(w, QStringLiteral("1"));
        QCOMPARE(kit::column(w, 1), (QStringList{"מיכאל אבן", "שָׁלוֹם מזרחי", "Zoe Smith"}));
        kit::chooseRow(w, 2);
        kit::clickHeading(w, 1); // descending
        QCOMPARE(kit::column(w, 1), (QStringList{"Zoe Smith", "שָׁלוֹם מזרחי", "מיכאל אבן"}));
        QCOMPARE(kit::grid(w)->textMatrix(w.chosenRow(), 1), QStringLiteral("שָׁלוֹם מזרחי"));
        kit::clickHeading(w, 0); // numbers ascending: 12, 17, 201
        QCOMPARE(kit::column(w, 0), (QStringList{"12", "17", "201"}));
        QCOMPARE(kit::grid(w)->textMatrix(w.chosenRow(), 1), QStringLiteral("שָׁלוֹם מזרחי"));
    }

    // The printer choice offers the rows shown (chosen at first) beside the whole list, and
    // prints what was chosen.
    void printingOffersTheRowsShown_data()
    {
        QTest::addColumn<bool>("wholeList");
        QTest::newRow("the rows shown") << false;
        QTest::newRow("the whole list") << true;
    }
    void printingOffersTheRowsShown()
    {
        QFETCH(bool, wholeList);
        Fixture f;
        DirectoryWindow& w = *f.w;
        printers::setTestPrinters({QStringLiteral("PDF")}, QStringLiteral("PDF"), f.ts.folder());
        const auto restore = qScopeGuard([] { printers::clearTestPrinters(); });
        search(w, QStringLiteral("רפת"));
        QString shownChoice, wholeChoice;
        bool shownChecked = false;
        auto seen = kit::whenShown<PrinterChoiceDialog>([&](PrinterChoiceDialog* d) {
            auto* shown = kit::find<QRadioButton>(d, QStringLiteral("optShownRows"));
            auto* whole = kit::find<QRadioButton>(d, QStringLiteral("optWholeList"));
            shownChoice = shown->text();
            wholeChoice = whole->text();
            shownChecked = shown->isChecked();
            if (wholeList)
                whole->click();
            kit::button(d, QStringLiteral("cmdOK"))->click();
        });
        kit::button(w, QStringLiteral("cmdPrint"))->click();
        QVERIFY(*seen);
        QCOMPARE(shownChoice, QStringLiteral("הרשומות המוצגות (2)"));
        QCOMPARE(wholeChoice, QStringLiteral("כל הרשימה (5)"));
        QVERIFY(shownChecked);
        const QString text = pdftools::text(printers::testPdfPath(QStringLiteral("PDF")));
        QVERIFY2(text.contains(QStringLiteral("דנה כהן")), qPrintable(text));
        QCOMPARE(text.contains(QStringLiteral("יוסף לוי")), wholeList);
        QCOMPARE(text.contains(QStringLiteral("Zoe Smith")), wholeList);
    }

    // Without a search the printer choice offers no choice of rows.
    void printingWithoutSearchOffersNoChoice()
    {
        Fixture f;
        bool choiceOffered = true;
        auto seen = kit::whenShown<PrinterChoiceDialog>(
            [&](PrinterChoiceDialog* d) { choiceOffered = d->findChild<QRadioButton*>() != nullptr; });
        kit::button(*f.w, QStringLiteral("cmdPrint"))->click();
        QVERIFY(*seen);
        QVERIFY(!choiceOffered);
    }

    // The export menu offers the rows shown beside the whole list while the search hides rows.
    void exportOffersTheRowsShown_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("the rows shown") << "mnuExportShown" << QStringList{"12", "0455"};
        QTest::newRow("the whole list") << "mnuExport" << QStringList{"12", "17", "201", "340", "0455"};
    }
    void exportOffersTheRowsShown()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, numbers);
        Fixture f;
        DirectoryWindow& w = *f.w;
        QVERIFY(!menuAction(w, QStringLiteral("mnuExportShown"))->isVisible());
        QCOMPARE(menuAction(w, QStringLiteral("mnuExport"))->text(), QStringLiteral("ייצוא..."));
        search(w, QStringLiteral("רפת"));
        QVERIFY(menuAction(w, QStringLiteral("mnuExportShown"))->isVisible());
        QCOMPARE(menuAction(w, QStringLiteral("mnuExportShown"))->text(),
                 QStringLiteral("ייצוא הרשומות המוצגות (2)..."));
        QCOMPARE(menuAction(w, QStringLiteral("mnuExport"))->text(),
                 QStringLiteral("ייצוא כל הרשימה (5)..."));
        const QString path = f.ts.folder() + "/out.csv";
        DialogDriver driver(path, {});
        MsgResponder messages; // the note of where the file went
        menuAction(w, action)->trigger();
        QVERIFY(driver.fileDialogSeen);
        QCOMPARE(messages.texts().size(), 1);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList written;
        const QList<QByteArray> rows = file.readAll().split('\n');
        for (qsizetype i = 1; i < rows.size() && !rows.at(i).isEmpty(); ++i)
            written << QString::fromUtf8(rows.at(i).split(',').front());
        QCOMPARE(written, numbers);
    }
};

QTEST_MAIN(TestDirectorySearch)
#include "test_directory_search.moc"

// Finding entries in the phone book window as a user does, over a real store: the search box
// keeps the names whose name, telephone numbers, address, e-mail address or note holds the
// typed text, chooses the first (whose details then show), counts what is shown and says when
// nothing matched; printing and export offer the entries shown beside the whole book.

#include "printing/PrinterChoiceDialog.h"
#include "printing/Printers.h"
#include "tests/phonebook/BookTestKit.h"
#include "tests/printing/PdfTools.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/MsgResponder.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QRadioButton>
#include <QScopeGuard>
#include <QtTest>

using namespace bookkit;

namespace
{
// Name, telephone 1, telephone 2, address, e-mail, note. Listed: Hebrew names in the order of
// the alphabet, then Latin.
const QList<QStringList> entries{
    {"דנה כהן", "054-1234567", "", "רחוב הרצל 5", "", ""},
    {"Zoe Smith", "", "+972-52-7654321", "", "zoe@example.org", ""},
    {"אבי לוי", "03-5550455", "", "", "", "ספק של הרפת"},
    {"שָׁלוֹם מזרחי", "", "", "חיפה", "", ""},
    {"מיכאל אבן", "", "08-1111111", "", "MICHAEL@EXAMPLE.ORG", ""},
};

// Reads the label that gives how many entries the search shows out of how many the book holds;
// with two of five shown it reads "2 מתוך 5".
QString countText(PhoneBookWindow& w)
{
    return child<QLabel>(w, QStringLiteral("lblShownCount"))->text();
}

bool nothingFoundShown(PhoneBookWindow& w)
{
    // The nothing-found note is looked up inside the list's viewport. It counts as shown only when
    // it exists, is visible and has exactly this wording.
    QLabel* note = nameList(w)->viewport()->findChild<QLabel*>(QStringLiteral("lblNothingFound"));
    return note && note->isVisible() && note->text() == QStringLiteral("לא נמצאו שמות מתאימים לחיפוש");
}

// The names the search shows, top to bottom.
QStringList shownNames(PhoneBookWindow& w)
{
    return listNames(w);
}

QAction* menuAction(PhoneBookWindow& w, const QString& name)
{
    // Menu entries are found by object name under the menu of the cmdExchange button. qFatal stops
    // the whole run, so a renamed entry fails at once instead of handing back a null pointer.
    QAction* a = button(w, "cmdExchange")->menu()->findChild<QAction*>(name);
    if (!a)
        qFatal("no menu entry %s", qPrintable(name));
    return a;
}

void search(PhoneBookWindow& w, const QString& text)
{
    // Clearing first makes each call search for exactly the given text, instead of adding it to
    // whatever the box already held.
    searchBox(w)->clear();
    typeText(searchBox(w), text);
}
} // namespace

class TestBookSearch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init before every test function, so each one starts with a right-to-left
    // layout.
    void init() { QGuiApplication::setLayoutDirection(Qt::RightToLeft); }

    void queries_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names");
        // The rows cover every searched field and each matching rule. Telephone digits match with
        // dashes and spaces ignored, so "0541234" finds 054-1234567 and "08 111" finds 08-1111111.
        // Case is ignored. A final letter form counts as its ordinary form. Vowel points count on
        // neither side.
        QTest::newRow("surname") << "כהן" << QStringList{"דנה כהן"};
        QTest::newRow("middle of a name") << "כאל א" << QStringList{"מיכאל אבן"};
        QTest::newRow("telephone 1 without its dash") << "0541234" << QStringList{"דנה כהן"};
        QTest::newRow("telephone fragment in either number") << "455" << QStringList{"אבי לוי"};
        QTest::newRow("telephone 2 with its prefix") << "+972" << QStringList{"Zoe Smith"};
        QTest::newRow("digits with other separators") << "08 111" << QStringList{"מיכאל אבן"};
        QTest::newRow("address") << "חיפה" << QStringList{"שָׁלוֹם מזרחי"};
        QTest::newRow("e-mail in another case") << "michael@" << QStringList{"מיכאל אבן"};
        QTest::newRow("latin name in another case") << "ZOE" << QStringList{"Zoe Smith"};
        QTest::newRow("note") << "רפת" << QStringList{"אבי לוי"};
        QTest::newRow("final letter typed where the text has the ordinary one")
            << "מיךאל" << QStringList{"מיכאל אבן"};
        QTest::newRow("typed without the points stored") << "שלום" << QStringList{"שָׁלוֹם מזרחי"};
        QTest::newRow("typed with points") << "לֵוִי" << QStringList{"אבי לוי"};
        // "example.org" appears in two e-mail addresses. The expected names follow the list's
        // order, Hebrew before Latin.
        QTest::newRow("several entries") << "example.org" << QStringList{"מיכאל אבן", "Zoe Smith"};
        QTest::newRow("no hit") << "זזז" << QStringList{};
    }
    void queries()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, names);
        Book b(entries);
        PhoneBookWindow& w = b.w();
        // Before any search, all five entries are shown and counted.
        QCOMPARE(countText(w), QStringLiteral("5 מתוך 5"));
        search(w, typed);
        QCOMPARE(shownNames(w), names);
        QCOMPARE(countText(w), QStringLiteral("%1 מתוך 5").arg(names.size()));
        QCOMPARE(nothingFoundShown(w), names.isEmpty());
        // The first name shown is chosen and its details follow; with none, none is.
        QCOMPARE(chosenName(w), names.value(0));
        if (names.isEmpty()) {
            QVERIFY(detailsEmpty(w));
        } else {
            // Finds the stored row for the first name shown and expects its other five fields, in
            // order, as the details.
            for (const QStringList& e : entries)
                if (e.first() == names.first())
                    QCOMPARE(details(w), e.mid(1));
        }
        // Edit and delete follow whether an entry is chosen, so both are off exactly when nothing
        // matched.
        QCOMPARE(button(w, "cmdEditData")->isEnabled(), !names.isEmpty());
        QCOMPARE(button(w, "cmdDelData")->isEnabled(), !names.isEmpty());
        // An emptied box shows every entry again, in the order of the list.
        searchBox(w)->clear();
        // The order is alphabetical with Hebrew before Latin, not the order of the entries list.
        QCOMPARE(shownNames(w), (QStringList{"אבי לוי", "דנה כהן", "מיכאל אבן", "שָׁלוֹם מזרחי", "Zoe Smith"}));
        QCOMPARE(countText(w), QStringLiteral("5 מתוך 5"));
        QVERIFY(!nothingFoundShown(w));
    }

    // A delete under the search reaches the entry shown; the list is filled again with the
    // search still applied.
    void deleteUnderTheSearchKeepsIt()
    {
        Book b(entries);
        PhoneBookWindow& w = b.w();
        // "example" matches both e-mail addresses, and the first one shown, מיכאל אבן, is the one
        // chosen.
        search(w, QStringLiteral("example"));
        QCOMPARE(chosenName(w), QStringLiteral("מיכאל אבן"));
        MsgResponder msg;
        // The queued OK answers the delete question, which is the only message expected.
        msg.queue(MsgResponder::PressOK);
        button(w, "cmdDelData")->click();
        QCOMPARE(msg.texts().size(), 1);
        QVERIFY(msg.texts().first().endsWith(QStringLiteral("מיכאל אבן")));
        QCOMPARE(b.stored().size(), 4);
        // After the refill only the other e-mail match remains, counted against the four entries
        // left.
        QCOMPARE(shownNames(w), QStringList{"Zoe Smith"});
        QCOMPARE(countText(w), QStringLiteral("1 מתוך 4"));
    }

    void printingOffersTheEntriesShown_data()
    {
        QTest::addColumn<bool>("wholeBook");
        QTest::newRow("the entries shown") << false;
        QTest::newRow("the whole book") << true;
    }
    void printingOffersTheEntriesShown()
    {
        QFETCH(bool, wholeBook);
        Book b(entries);
        // Sets up a single PDF printer as the default, writing its output into the store's folder.
        // The guard removes it however the test ends.
        printers::setTestPrinters({QStringLiteral("PDF")}, QStringLiteral("PDF"), b.store.folder());
        const auto restore = qScopeGuard([] { printers::clearTestPrinters(); });
        search(b.w(), QStringLiteral("example.org"));
        QString shownChoice, wholeChoice;
        bool seen = false;
        // The zero-delay timer fires once the print click has opened the modal choice dialog and
        // entered its event loop. If no modal dialog is open it does nothing, seen stays false and
        // the test fails.
        QTimer::singleShot(0, &b.host, [&] {
            auto* d = qobject_cast<PrinterChoiceDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            seen = true;
            auto* shown = d->findChild<QRadioButton*>(QStringLiteral("optShownRows"));
            auto* whole = d->findChild<QRadioButton*>(QStringLiteral("optWholeList"));
            // If either option is missing, the dialog is rejected so the test does not hang, and
            // the text comparisons below then fail.
            if (shown && whole) {
                shownChoice = shown->text();
                wholeChoice = whole->text();
                if (wholeBook)
                    whole->click();
                d->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            } else {
                d->reject();
            }
        });
        button(b.w(), "cmdPrint")->click();
        QVERIFY(seen);
        // Each option states its count: two entries match "example.org" and five are in the book.
        QCOMPARE(shownChoice, QStringLiteral("הרשומות המוצגות (2)"));
        QCOMPARE(wholeChoice, QStringLiteral("כל הרשימה (5)"));
        const QString text = pdftools::text(printers::testPdfPath(QStringLiteral("PDF")));
        QVERIFY2(text.contains(QStringLiteral("zoe@example.org")), qPrintable(text));
        QCOMPARE(text.contains(QStringLiteral("דנה כהן")), wholeBook);
    }

    void exportOffersTheEntriesShown_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("records");
        QTest::newRow("the entries shown") << "mnuExportShown" << 2;
        QTest::newRow("the whole book") << "mnuExport" << 5;
    }
    void exportOffersTheEntriesShown()
    {
        QFETCH(QString, action);
        QFETCH(int, records);
        Book b(entries);
        // The shown-entries export stays hidden until a search narrows the list.
        QVERIFY(!menuAction(b.w(), QStringLiteral("mnuExportShown"))->isVisible());
        search(b.w(), QStringLiteral("example.org"));
        QCOMPARE(menuAction(b.w(), QStringLiteral("mnuExportShown"))->text(),
                 QStringLiteral("ייצוא הרשומות המוצגות (2)..."));
        QCOMPARE(menuAction(b.w(), QStringLiteral("mnuExport"))->text(),
                 QStringLiteral("ייצוא כל הרשימה (5)..."));
        const QString path = b.store.folder() + "/out.csv";
        // The driver answers the save dialog with this path.
        DialogDriver driver(path, {});
        MsgResponder messages; // the note of where the file went
        menuAction(b.w(), action)->trigger();
        QVERIFY(driver.fileDialogSeen);
        QCOMPARE(messages.texts().size(), 1);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString written = QString::fromUtf8(file.readAll());
        QCOMPARE(written.contains(QStringLiteral("zoe@example.org")), true);
        QCOMPARE(written.contains(QStringLiteral("דנה כהן")), records == 5);
        // Two records give three CRLF line ends and five records give six.
        QCOMPARE(int(written.count(QStringLiteral("\r\n"))), records + 1); // a heading line, then the records
    }
};

QTEST_MAIN(TestBookSearch)
#include "test_book_search.moc"

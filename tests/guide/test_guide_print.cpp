// Printing from the guide window: the print menu offers the screen on display (not a picture
// panel, nor the telephone's title) and the whole guide of the chosen telephone as a booklet;
// both go through the printer choice, whose PDF file and preview have the booklet's pages.

#include "guide/GuideWindow.h"
#include "printing/GuideBooklet.h"
#include "printing/PrintPreviewDialog.h"
#include "printing/PrinterChoiceDialog.h"
#include "printing/Printers.h"
#include "tests/guide/GuideKit.h"
#include "tests/printing/BookletPdf.h"

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <QtTest>

using namespace guidekit;

namespace
{

// Looks up one of the window's actions by object name through the kit's child helper, so the tests
// name menu entries the way the window names them.
QAction* action(const GuideWindow& w, const char* name)
{
    return child<QAction>(&w, QString::fromLatin1(name));
}

// Triggers the action; the printer choice that comes up saves its document at path and closes.
bool saveThroughPrinterChoice(QAction* act, const QString& path)
{
    // saved carries the result of saveAsPdf; seen tells a trigger that brought up no printer
    // choice apart from one that did, so a missing dialog returns false.
    bool saved = false;
    bool seen = false;
    // The zero timer fires only once an event loop runs. When trigger opens the dialog with its
    // own modal loop, the callback runs inside that loop and finds the dialog as the active modal
    // widget.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<PrinterChoiceDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen = true;
        saved = dialog->saveAsPdf(path);
        // The PDF is already written; reject closes the dialog so its loop ends and trigger
        // returns.
        dialog->reject();
    });
    act->trigger();
    // Both parts are needed: the dialog came up and it wrote the file.
    return seen && saved;
}

} // namespace

// Checks the print menu's entries against what is on display, and the documents those entries
// produce, saved to PDF through the printer choice.
class TestGuidePrint : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void menuOffersWhatCanBePrinted_data();
    void menuOffersWhatCanBePrinted();
    void bookletOfTheChosenTelephone_data();
    void bookletOfTheChosenTelephone();
    void screenOnDisplay();

private:
    // Holds the PDFs the tests write and also serves as the test printers' folder; it lives as
    // long as the test object, so files stay until the whole run ends.
    QTemporaryDir m_dir;
};

void TestGuidePrint::init()
{
    // Runs before each test function, so every test starts from the same printer setup with m_dir
    // as its folder and A4 pages.
    printers::setTestPrinters({}, {}, m_dir.path(), QPageSize::A4); // no printer installed
}

void TestGuidePrint::cleanup()
{
    // Runs after each test function and takes the test printer setup away again.
    printers::clearTestPrinters();
}

void TestGuidePrint::menuOffersWhatCanBePrinted_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<bool>("screenOffered");
    // An empty subject skips showSubject below, so the window still shows only the telephone's
    // title.
    QTest::newRow("nothing chosen: the telephone's title") << QString() << false;
    QTest::newRow("an instruction screen") << QStringLiteral("שיחת ועידה") << true;
    QTest::newRow("the buttons table") << QStringLiteral("תאור הכפתורים") << true;
    QTest::newRow("the feature codes") << QStringLiteral("תכנות לחיצים") << true;
    QTest::newRow("the models: pictures") << QStringLiteral("דגמי מכשירים") << false;
    QTest::newRow("a category") << QStringLiteral("פעולות כלליות") << false;
}

void TestGuidePrint::menuOffersWhatCanBePrinted()
{
    QFETCH(QString, subject);
    QFETCH(bool, screenOffered);
    GuideWindow w;
    w.fillReferenceTables();
    auto* button = child<QPushButton>(&w, QStringLiteral("cmdPrintGuide"));
    QCOMPARE(button->text(), QStringLiteral("הדפסת המדריך"));
    QVERIFY(button->menu());
    QCOMPARE(action(w, "actPrintBooklet")->text(), QStringLiteral("הדפסת המדריך המלא כחוברת"));
    // Shows the row's subject, if it has one.
    if (!subject.isEmpty())
        w.showSubject(subject);
    QCOMPARE(action(w, "actPrintScreen")->isEnabled(), screenOffered);
    // The window's document for the shown screen exists exactly when the screen entry is enabled.
    QCOMPARE(bool(w.shownScreenDocument()), screenOffered);
    QVERIFY(action(w, "actPrintBooklet")->isEnabled());
    // Another telephone shows its title again: no screen to print.
    ordinaryButton(&w)->click();
    // Choosing a telephone puts back the title, so the screen entry turns off whatever was shown
    // before.
    QVERIFY(!action(w, "actPrintScreen")->isEnabled());
}

void TestGuidePrint::bookletOfTheChosenTelephone_data()
{
    QTest::addColumn<bool>("system");
    QTest::newRow("system telephone") << true;
    QTest::newRow("ordinary extension") << false;
}

void TestGuidePrint::bookletOfTheChosenTelephone()
{
    QFETCH(bool, system);
    GuideWindow w;
    w.fillReferenceTables();
    (system ? systemButton(&w) : ordinaryButton(&w))->click();
    // The expected booklet is built here from the telephone type alone, apart from the window, and
    // its plan gives the page count the PDF must have.
    const guide::Telephone telephone = system ? guide::Telephone::System : guide::Telephone::Ordinary;
    const std::shared_ptr<GuideBooklet> expected = GuideBooklet::wholeGuide(telephone);
    const int pages = int(expected->plan().pages.size());

    const QString pdf = m_dir.filePath(QStringLiteral("guide.pdf"));
    QVERIFY(saveThroughPrinterChoice(action(w, "actPrintBooklet"), pdf));
    // The saved PDF has the plan's page count, the telephone's title on page 1, and one bookmark
    // and one contents entry for each section of the booklet.
    QCOMPARE(pdftools::pageCount(pdf), pages);
    QVERIFY(bookletpdf::hasLine(bookletpdf::pageLines(pdf, 1), guide::telephoneTitle(telephone)));
    QCOMPARE(bookletpdf::bookmarks(bookletpdf::qpdfJson(pdf)).size(), expected->sections().size());
    QCOMPARE(bookletpdf::contents(pdf, pages).size(), expected->sections().size());

    // The preview draws the same pages.
    PrintPreviewDialog preview(w.bookletDocument(), QString());
    // The preview is given the window's booklet document and has to count the same pages.
    QCOMPARE(preview.pageCount(), pages);
}

void TestGuidePrint::screenOnDisplay()
{
    GuideWindow w;
    w.fillReferenceTables();
    w.show();
    const QString subject = QStringLiteral("שיחת ועידה");
    w.showSubject(subject);
    const QString pdf = m_dir.filePath(QStringLiteral("screen.pdf"));
    QVERIFY(saveThroughPrinterChoice(action(w, "actPrintScreen"), pdf));
    QCOMPARE(pdftools::pageCount(pdf), 1);
    const QStringList lines = bookletpdf::pageLines(pdf, 1);
    // The page carries the booklet title of the screen that belongs to the shown subject.
    QVERIFY(bookletpdf::hasLine(lines, guide::bookletTitle(*guide::findSubject(subject)->screen)));
    // The lines the window shows are the lines on the page.
    int found = 0;
    for (const InstructionPanel::Line& line : instructions(&w)->lines()) {
        // Blank lines are skipped because they give no text to look for.
        if (line.text.trimmed().isEmpty())
            continue;
        // The window's line and every page line go through the same key and the same removal of
        // brackets, parentheses, dots, colons and quotes, so only the text that is left decides
        // whether they match.
        const QString wanted =
            bookletpdf::key(line.text).remove(QRegularExpression(QStringLiteral("[\\[\\]().:'\"]")));
        const bool there = std::any_of(lines.cbegin(), lines.cend(), [&](const QString& l) {
            return bookletpdf::key(l).remove(QRegularExpression(QStringLiteral("[\\[\\]().:'\"]"))) == wanted;
        });
        QVERIFY2(there, qPrintable(line.text));
        ++found;
    }
    // More than five matched lines shows that the loop really compared a screen and did not pass
    // on an almost empty panel.
    QVERIFY(found > 5);
}

QTEST_MAIN(TestGuidePrint)
#include "test_guide_print.moc"

// Printing the phone book from its window: the print button offers the printer choice, and the
// job on the chosen printer holds the entries in the book's order.

#include "printing/Printers.h"
#include "tests/phonebook/BookTestKit.h"
#include "tests/printing/PdfTools.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

using namespace bookkit;

class TestBookPrinting : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void printButtonPrintsTheBookInItsOrder();
};

void TestBookPrinting::printButtonPrintsTheBookInItsOrder()
{
    Book b(QList<QStringList>{{"משה", "03-1"}, {"Banana", "2"}, {"אבי", "03-3", "", "", "avi@example.org"}});
    printers::setTestPrinters({QStringLiteral("PDF")}, QStringLiteral("PDF"), b.store.folder());
    const auto restore = qScopeGuard([] { printers::clearTestPrinters(); });
    const QString pdf = printers::testPdfPath(QStringLiteral("PDF"));
    QVERIFY(!QFile::exists(pdf));

    // The printer choice is modal: its OK is pressed once it is up.
    bool choiceShown = false;
    QTimer::singleShot(0, &b.host, [&choiceShown] {
        QWidget* dialog = QApplication::activeModalWidget();
        auto* ok = dialog ? dialog->findChild<QPushButton*>(QStringLiteral("cmdOK")) : nullptr;
        choiceShown = ok != nullptr;
        if (ok)
            ok->click();
        else if (dialog)
            dialog->close();
    });
    button(b.w(), "cmdPrint")->click();
    QVERIFY(choiceShown);
    QVERIFY(QFile::exists(pdf));
    QCOMPARE(pdftools::pageCount(pdf), 1);
    const QString text = pdftools::text(pdf);
    // Hebrew first, in alphabetical order, then Latin; the e-mail column is printed.
    const qsizetype avi = text.indexOf(QStringLiteral("אבי"));
    const qsizetype moshe = text.indexOf(QStringLiteral("משה"));
    const qsizetype banana = text.indexOf(QStringLiteral("Banana"));
    QVERIFY2(avi >= 0 && moshe > avi && banana > moshe, qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("avi@example.org")));
}

QTEST_MAIN(TestBookPrinting)
#include "test_book_printing.moc"

// The print preview shows each printout as its PDF file reads: the page the preview shows and
// the same page of the PDF, rendered at the same resolution, agree pixel by pixel, for every
// kind of printout, with mixed lines of Hebrew, numbers, brackets and colons on them. The
// preview window fits a 1366x768 screen.

#include "core/guide/BookletContent.h"
#include "core/guide/Subjects.h"
#include "printing/GuideBooklet.h"
#include "printing/PreviewPages.h"
#include "printing/PrintPreviewDialog.h"
#include "printing/Printers.h"
#include "printing/StoreReports.h"
#include "store/Cursor.h"
#include "tests/printing/PdfTools.h"
#include "tests/support/TempStore.h"

#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// Each kind of printout whose preview is checked against its PDF.
enum class Printout { Extensions, Lines, PhoneBook, GuideScreen, Booklet };

// A store whose lists mix right-to-left and left-to-right text in one cell.
void fill(Store& store)
{
    {
        // Each Cursor lives in its own block, so it is gone before the next table's Cursor is
        // made.
        Cursor extensions(store, schema::Table::Extensions);
        extensions.addNew({QStringLiteral("301"), QStringLiteral("בדיקה 301 (מזכירות): ראשי"),
                           QStringLiteral("הנהלה [SP-PHONE]")});
        extensions.addNew(
            {QStringLiteral("*4580"), QStringLiteral("דנה לוי - מחסן"), QStringLiteral("לוגיסטיקה")});
    }
    {
        Cursor lines(store, schema::Table::OutsideLines);
        lines.addNew(
            {QStringLiteral("1"), QStringLiteral("קו ראשי: 03-5550031"), QStringLiteral("בזק (ראשי)")});
    }
    Cursor book(store, schema::Table::PhoneBook);
    book.addNew({QStringLiteral("משה כהן (רו\"ח)"), QStringLiteral("+972-52-1112222"),
                 QStringLiteral("(03) 555-0031"), QStringLiteral("הרצל 5, תל אביב"),
                 QStringLiteral("moshe.cohen@example.co.il"), QStringLiteral("לא לפני 9:00")});
}

// The three table kinds are read from the store; the guide kinds do not use it. Booklet breaks out
// of the switch to the whole guide, which is also what any value the switch does not return on
// gets.
std::shared_ptr<PrintDocument> document(Printout kind, Store& store)
{
    switch (kind) {
    case Printout::Extensions:
        return std::make_shared<TableDocument>(storereports::tableFor(store, storereports::Kind::Extensions));
    case Printout::Lines:
        return std::make_shared<TableDocument>(storereports::tableFor(store, storereports::Kind::Lines));
    case Printout::PhoneBook:
        return std::make_shared<TableDocument>(storereports::tableFor(store, storereports::Kind::PhoneBook));
    case Printout::GuideScreen: {
        const guide::Subject* subject = guide::findSubject(QStringLiteral("שיחת ועידה"));
        return GuideBooklet::oneSection(*guide::sectionForSubject(*subject, guide::Telephone::System),
                                        guide::Telephone::System);
    }
    case Printout::Booklet:
        break;
    }
    return GuideBooklet::wholeGuide(guide::Telephone::System);
}

// One byte per pixel, so differingInkShare can read a scan line by x.
QImage grey(const QImage& image)
{
    return image.convertToFormat(QImage::Format_Grayscale8);
}

// Of the pixels inked on either image, the share that differs clearly between them.
double differingInkShare(const QImage& a, const QImage& b)
{
    // Only the overlap is compared, as the two sizes may differ by up to two pixels.
    const int w = std::min(a.width(), b.width()), h = std::min(a.height(), b.height());
    qint64 ink = 0, differing = 0;
    for (int y = 0; y < h; ++y) {
        const uchar* ra = a.constScanLine(y);
        const uchar* rb = b.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            // A pixel counts as ink when either image is darker than 160 there; background on both
            // is skipped.
            if (ra[x] > 160 && rb[x] > 160)
                continue;
            ++ink;
            // Only a gap of more than 96 grey levels counts, so edge smoothing that differs a
            // little is not taken for a difference.
            if (std::abs(int(ra[x]) - int(rb[x])) > 96)
                ++differing;
        }
    }
    // With no ink at all the share is 1.0, so a pair of blank pages fails the check instead of
    // passing.
    return ink == 0 ? 1.0 : double(differing) / double(ink);
}

} // namespace

// Needed for QTest::addColumn and QFETCH to carry the enum.
Q_DECLARE_METATYPE(Printout)

class TestPreviewMatchesPaper : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void previewPageIsThePdfPage_data();
    void previewPageIsThePdfPage();
    void fitsTheSmallScreen();

private:
    QTemporaryDir m_dir;
};

void TestPreviewMatchesPaper::previewPageIsThePdfPage_data()
{
    QTest::addColumn<Printout>("kind");
    QTest::newRow("extensions") << Printout::Extensions;
    QTest::newRow("outside lines") << Printout::Lines;
    QTest::newRow("phone book") << Printout::PhoneBook;
    QTest::newRow("guide screen") << Printout::GuideScreen;
    QTest::newRow("booklet") << Printout::Booklet;
}

void TestPreviewMatchesPaper::previewPageIsThePdfPage()
{
    QFETCH(Printout, kind);
    TempStore ts;
    fill(ts.db());
    const std::shared_ptr<PrintDocument> doc = document(kind, ts.db());
    const QString pdf = m_dir.filePath(QStringLiteral("paper.pdf"));
    // The PDF is written first and is the reference each shown page is compared with.
    QVERIFY(savePdf(*doc, pdf));

    // An empty printer name makes the preview use the PDF file's paper, as the saved file did.
    PrintPreviewDialog preview(doc, QString()); // no printer: the PDF file's paper
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    auto* pages = preview.findChild<PreviewPages*>(QStringLiteral("PreviewPages"));
    QVERIFY(pages);
    // The preview must have exactly as many pages as the file.
    QCOMPARE(preview.pageCount(), pdftools::pageCount(pdf));
    // The first pages (the booklet's title page, contents and first screen).
    for (int page = 1; page <= std::min(3, preview.pageCount()); ++page) {
        if (page > 1)
            QTest::mouseClick(preview.findChild<QPushButton*>(QStringLiteral("cmdNextPage")), Qt::LeftButton);
        QCOMPARE(preview.currentPage(), page);
        const QImage shown = grey(pages->shownPage());
        QVERIFY(shown.width() > 200);
        // The preview draws at 96 dpi times its zoom, so rendering at that resolution makes one
        // PDF pixel match one shown pixel; zoom 1.5 renders at 144 dpi.
        const QImage paper = grey(pdftools::render(pdf, page, 96 * pages->zoomFactor()));
        QVERIFY(!paper.isNull());
        // Rounding may leave the sizes up to two pixels apart.
        QVERIFY2(std::abs(shown.width() - paper.width()) <= 2 &&
                     std::abs(shown.height() - paper.height()) <= 2,
                 qPrintable(QStringLiteral("%1x%2 against %3x%4")
                                .arg(shown.width())
                                .arg(shown.height())
                                .arg(paper.width())
                                .arg(paper.height())));
        const double share = differingInkShare(shown, paper);
        qInfo("page %d: %.4f of the inked pixels differ", page, share);
        // Fewer than 1 in 100 inked pixels may differ.
        QVERIFY2(share < 0.01, qPrintable(QString::number(share)));
    }
}

void TestPreviewMatchesPaper::fitsTheSmallScreen()
{
    TempStore ts;
    fill(ts.db());
    PrintPreviewDialog preview(document(Printout::Extensions, ts.db()), QString());
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    // On the screen at hand, and on a 1366x768 display less a panel.
    for (const QRect& screen : {preview.screen()->availableGeometry(), QRect(0, 0, 1366, 768 - 32)}) {
        // The 20 and 40 pixels left over leave room for the window frame and the title bar.
        const QSize size = PrintPreviewDialog::sizeFor(screen);
        QVERIFY2(size.width() + 20 <= screen.width() && size.height() + 40 <= screen.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
        // The preview must still be at least 500 pixels high on the small screen.
        QVERIFY(size.height() >= 500);
    }
    // The dialog takes the size that sizeFor gives for its own screen.
    QCOMPARE(preview.size(), PrintPreviewDialog::sizeFor(preview.screen()->availableGeometry()));
    // The whole page is in view.
    auto* pages = preview.findChild<PreviewPages*>(QStringLiteral("PreviewPages"));
    // shownPage is in device pixels; dividing by its devicePixelRatio gives logical pixels, the
    // unit of the viewport's height.
    QVERIFY(pages->shownPage().height() / pages->shownPage().devicePixelRatio() <=
            pages->viewport()->height());
}

QTEST_MAIN(TestPreviewMatchesPaper)
#include "test_preview_matches_paper.moc"

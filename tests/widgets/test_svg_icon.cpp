// The program's own SVG icon draws a picture as an icon of the picture's file does (through
// Qt's plugin for SVG icons): the same size, its proportions kept, and the same pixels, in
// each mode a button shows.

#include "widgets/SvgIcon.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>

// Registers QIcon::Mode as a meta-type so that QTest::addColumn and QFETCH can carry the mode as a
// column of test data.
Q_DECLARE_METATYPE(QIcon::Mode)

class TestSvgIcon : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void drawsAsThePicturesOwnIcon_data();
    void drawsAsThePicturesOwnIcon();
    void missingPictureGivesNoIcon();
};

void TestSvgIcon::drawsAsThePicturesOwnIcon_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QIcon::Mode>("mode");
    // Each row pairs a resource picture with a box size and a mode. The non-square box and the
    // wide picture in a square box cover the case where actualSize may come out smaller than asked
    // on one side, which both icons must answer alike.
    QTest::newRow("square picture, section button") << ":/shell/guide.svg" << QSize(37, 37) << QIcon::Normal;
    QTest::newRow("telephone, taller box") << ":/guide/button_7730.svg" << QSize(96, 120) << QIcon::Normal;
    QTest::newRow("wide picture in a square") << ":/shell/banner.svg" << QSize(64, 64) << QIcon::Normal;
    QTest::newRow("disabled") << ":/shell/exit.svg" << QSize(30, 30) << QIcon::Disabled;
    QTest::newRow("selected") << ":/shell/list.svg" << QSize(30, 30) << QIcon::Selected;
}

void TestSvgIcon::drawsAsThePicturesOwnIcon()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(QIcon::Mode, mode);
    const QIcon ours = svgicon::fromFile(path);
    // The reference: a QIcon built straight from the file, drawn through Qt's own SVG icon plugin.
    const QIcon plugins(path);
    QVERIFY(!ours.isNull());
    // Sizes are compared before pixels, so a proportion mismatch is reported on its own rather
    // than as a pixel difference.
    QCOMPARE(ours.actualSize(size, mode), plugins.actualSize(size, mode));
    // Both images are converted to ARGB32 so the channels compare one to one, whatever format each
    // pixmap has natively.
    const QImage a = ours.pixmap(size, mode).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage b = plugins.pixmap(size, mode).toImage().convertToFormat(QImage::Format_ARGB32);
    // Must hold before the loop, which reads b at a's coordinates.
    QCOMPARE(a.size(), b.size());
    // Keeps two empty images from passing with no pixel compared.
    QVERIFY(!a.isNull());
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    // Allows up to 2 levels of antialiasing rounding per channel. For example, red 128 against 130
    // passes, but 128 against 131 fails.
    QVERIFY2(worst <= 2, qPrintable(QStringLiteral("%1 levels apart").arg(worst)));
    // Asked again, the same drawing.
    QCOMPARE(ours.pixmap(size, mode).toImage().convertToFormat(QImage::Format_ARGB32), a);
}

void TestSvgIcon::missingPictureGivesNoIcon()
{
    QVERIFY(svgicon::fromFile(QStringLiteral(":/no/such/picture.svg")).isNull());
    // The reference icon itself is not null for a missing file, but it draws no pixmap; ours
    // matches this by being null outright.
    QVERIFY(QIcon(QStringLiteral(":/no/such/picture.svg")).pixmap(QSize(16, 16)).isNull());
}

QTEST_MAIN(TestSvgIcon)
#include "test_svg_icon.moc"

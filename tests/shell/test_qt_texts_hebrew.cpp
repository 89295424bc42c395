// Qt's own texts in the program's language: once the application is set up, the file dialog,
// a text box's context menu and the standard buttons speak Hebrew and read right to left.

#include "shell/Application.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

namespace
{
// Passes when the text holds at least one letter from the Hebrew alef-to-tav block, so a
// translated text that also carries shortcut marks, digits or Latin words still counts as Hebrew.
bool isHebrew(const QString& text)
{
    // Static, so the pattern is compiled once and reused by every check in every test.
    static const QRegularExpression hebrew(QStringLiteral("[\\x{05D0}-\\x{05EA}]"));
    return text.contains(hebrew);
}
} // namespace

class TestQtTextsHebrew : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void fileDialog_data();
    void fileDialog();
    void textBoxMenu();
    void standardButtons();
};

void TestQtTextsHebrew::initTestCase()
{
    // Runs the program's own application setup once before any test, so every test below checks
    // the state that setup leaves behind.
    setUpApplication();
}

void TestQtTextsHebrew::fileDialog_data()
{
    // Each row holds the object name of one QLabel inside Qt's widget-based file dialog;
    // fileDialog runs once per row.
    QTest::addColumn<QString>("label");
    QTest::newRow("look in") << QStringLiteral("lookInLabel");
    QTest::newRow("file name") << QStringLiteral("fileNameLabel");
    QTest::newRow("file type") << QStringLiteral("fileTypeLabel");
}

void TestQtTextsHebrew::fileDialog()
{
    QFETCH(QString, label);
    QFileDialog files(nullptr, QString(), QDir::tempPath());
    // Only Qt's own widget dialog has the named labels and the button box that findChild looks up,
    // so the native dialog must be turned off.
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptSave);
    files.show();
    // Waits until the dialog is on screen before its layout direction and texts are read.
    QVERIFY(QTest::qWaitForWindowExposed(&files));
    QCOMPARE(files.layoutDirection(), Qt::RightToLeft);
    auto* caption = files.findChild<QLabel*>(label);
    QVERIFY(caption);
    QVERIFY2(isHebrew(caption->text()), qPrintable(caption->text()));
    auto* buttons = files.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QVERIFY(buttons);
    // Every button in the box, not only the accepting one, must show Hebrew.
    for (QAbstractButton* b : buttons->buttons())
        QVERIFY2(isHebrew(b->text()), qPrintable(b->text()));
}

void TestQtTextsHebrew::textBoxMenu()
{
    QLineEdit box(QStringLiteral("שלום"));
    box.selectAll();
    // The caller owns the menu that createStandardContextMenu returns; the unique_ptr deletes it
    // when the test ends.
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList texts;
    for (QAction* a : menu->actions()) {
        if (!a->isSeparator())
            texts.append(a->text());
    }
    // Requiring at least five entries keeps an empty menu from passing the loop below with nothing
    // checked.
    QVERIFY(texts.size() >= 5); // undo, redo, cut, copy, paste, delete, select all
    for (const QString& t : texts)
        QVERIFY2(isHebrew(t), qPrintable(t));
}

void TestQtTextsHebrew::standardButtons()
{
    // Three standard buttons whose texts come from Qt's translations rather than from the program.
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    for (QAbstractButton* b : box.buttons())
        QVERIFY2(isHebrew(b->text()), qPrintable(b->text()));
}

QTEST_MAIN(TestQtTextsHebrew)
#include "test_qt_texts_hebrew.moc"

// The checks the add and edit dialogs make, without any window: which characters count as
// digits of a number, and that a name or department of spaces only counts as empty.

#include "core/directory/RecordChecks.h"

#include <QtTest>

// Table-driven checks of isNotDigit and of the edit and add record checks, run without a GUI
// application.
class TestRecordChecks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void notDigitOnlyForAsciiDigits_data();
    void notDigitOnlyForAsciiDigits();
    void blankNamesAndDepartmentsRefused_data();
    void blankNamesAndDepartmentsRefused();
};

void TestRecordChecks::notDigitOnlyForAsciiDigits_data()
{
    QTest::addColumn<QChar>("c");
    QTest::addColumn<bool>("notDigit");
    QTest::newRow("0") << QChar(u'0') << false;
    QTest::newRow("9") << QChar(u'9') << false;
    // '/' and ':' sit just before '0' and just after '9' in ASCII, so they test both ends of the
    // accepted range.
    QTest::newRow("slash before 0") << QChar(u'/') << true;
    QTest::newRow("colon after 9") << QChar(u':') << true;
    QTest::newRow("letter") << QChar(u'a') << true;
    QTest::newRow("space") << QChar(u' ') << true;
    // Digits from other scripts, full-width digits and superscripts are all refused; only '0' to
    // '9' pass.
    QTest::newRow("Arabic-Indic three") << QChar(u'\u0663') << true;
    QTest::newRow("Persian three") << QChar(u'\u06F3') << true;
    QTest::newRow("Devanagari five") << QChar(u'\u096B') << true;
    QTest::newRow("full-width one") << QChar(u'\uFF11') << true;
    QTest::newRow("superscript two") << QChar(u'\u00B2') << true;
}

void TestRecordChecks::notDigitOnlyForAsciiDigits()
{
    QFETCH(QChar, c);
    QFETCH(bool, notDigit);
    QCOMPARE(isNotDigit(c), notDigit);
}

void TestRecordChecks::blankNamesAndDepartmentsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focus");
    // The focus boxes are stored as ints so they fit a Qt Test column and compare as plain
    // numbers.
    const int name = int(RecordBox::Name), group = int(RecordBox::Group), none = int(RecordBox::None);
    QTest::newRow("empty name") << ""
                                << "G" << recordtexts::noName << name;
    QTest::newRow("one space as name") << " "
                                       << "G" << recordtexts::noName << name;
    QTest::newRow("spaces as name") << "    "
                                    << "G" << recordtexts::noName << name;
    QTest::newRow("spaces as department") << "Dana"
                                          << "   " << recordtexts::noGroup << group;
    // When both fields are blank, only the name is reported, and the focus goes to the name box.
    QTest::newRow("both of spaces: name first") << "  "
                                                << "  " << recordtexts::noName << name;
    // Spaces around real text are accepted; an empty message with focus None means the record
    // passed.
    QTest::newRow("spaces around text pass") << " Dana "
                                             << " G " << QString() << none;
}

void TestRecordChecks::blankNamesAndDepartmentsRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, group);
    QFETCH(QString, message);
    QFETCH(int, focus);
    const CheckResult edit = checkEditRecord(name, group);
    QCOMPARE(edit.message, message);
    QCOMPARE(int(edit.focus), focus);
    const CheckResult add =
        checkAddRecord(QStringLiteral("5"), name, group, [](const QString&) { return false; });
    QCOMPARE(add.message, message);
    QCOMPARE(int(add.focus), focus);
}

QTEST_GUILESS_MAIN(TestRecordChecks)
#include "test_record_checks.moc"

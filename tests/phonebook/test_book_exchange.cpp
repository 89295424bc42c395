// Import and export through the phone book window: the menu button, the file dialog, the
// preview of a vCard file, and the list filled again with the new names.

#include "phonebook/PhoneBookWindow.h"
#include "tests/directory/DirectoryTestKit.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/MsgResponder.h"
#include "tests/support/TempStore.h"
#include "widgets/ImportPreviewDialog.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QTableView>
#include <QtTest>

class TestBookExchange : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void vCardImportedAndExported();
};

void TestBookExchange::vCardImportedAndExported()
{
    TempStore ts;
    // One entry is already stored, so the import adds to it and the export holds both.
    ts.db().insert(schema::Table::PhoneBook, {"בני", "1", "", "", "", ""});
    PhoneBookWindow w(ts.db(), nullptr);
    w.show();
    const QString in = ts.folder() + "/in.vcf";
    QFile f(in);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Two cards: a version 2.1 card whose name is quoted-printable UTF-8, and a version 3.0 card
    // with only a telephone and no name.
    f.write(
        "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=D7=90=D7=91=D7=99;;;;\r\n"
        "TEL:2\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nTEL:3\r\nEND:VCARD\r\n");
    f.close();
    MsgResponder messages;
    int previewRows = 0;
    {
        // Answers the file dialog with in, then runs the callback on the preview, which must list
        // both cards before Import is pressed.
        DialogDriver importer(in, [&](ImportPreviewDialog* d) {
            previewRows = kit::find<QTableView>(d, QStringLiteral("gridPreview"))->model()->rowCount();
            kit::button(d, QStringLiteral("cmdImport"))->click();
        });
        kit::find<QAction>(kit::button(w, QStringLiteral("cmdExchange")), QStringLiteral("mnuImport"))
            ->trigger();
        QVERIFY(importer.previewSeen);
        QCOMPARE(previewRows, 2);
        // The message counts one card added and one rejected, so the list gains exactly one name.
        QCOMPARE(messages.texts(), QStringList{"נוספו 1, דולגו 0, נדחו 1"});
    }
    auto* list = kit::find<QListView>(w, QStringLiteral("List1"));
    QStringList names;
    for (int i = 0; i < list->model()->rowCount(); ++i)
        names << list->model()->index(i, 0).data().toString();
    // After the refill the list holds the imported name and the stored one, in this order.
    QCOMPARE(names, (QStringList{"אבי", "בני"}));

    const QString out = ts.folder() + "/out.vcf";
    // No callback: the export shows only the file dialog, which is answered with out.
    DialogDriver exporter(out, {});
    kit::find<QAction>(kit::button(w, QStringLiteral("cmdExchange")), QStringLiteral("mnuExport"))->trigger();
    QVERIFY(exporter.fileDialogSeen);
    // The saved path is wrapped in U+2066 and U+2069, the left-to-right isolate marks, so it keeps
    // its order inside the right-to-left message.
    QCOMPARE(messages.texts().last(), QStringLiteral("הקובץ נשמר:\n") + QChar(0x2066) + out + QChar(0x2069));
    QFile g(out);
    QVERIFY(g.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(g.readAll());
    QCOMPARE(text.count("BEGIN:VCARD"), 2);
    // Both entries are exported, and the imported name comes before the stored one, following the
    // list's order.
    QVERIFY(text.indexOf("FN:אבי") < text.indexOf("FN:בני"));
}

QTEST_MAIN(TestBookExchange)
#include "test_book_exchange.moc"

#pragma once
// Shared pieces of the phone book tests: a window on a fresh store, reaching its controls by
// their names, reading what it shows, and driving the modal dialog through its real controls.

#include "phonebook/BookEntryDialog.h"
#include "phonebook/NoteEdit.h"
#include "phonebook/PhoneBookWindow.h"
#include "shell/AppInfo.h"
#include "store/Cursor.h"
#include "tests/support/TempStore.h"
#include "widgets/PictureButton.h"
#include "widgets/RecordListModel.h"
#include "widgets/RecordListProxy.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace bookkit
{

// The control of that name placed directly on parent. The dialog is a child of the window and
// reuses some of its names ("Label1"), so deeper children are not looked at. A missing control
// ends the test run with its name.
template <typename T> T* child(const QWidget& parent, const QString& name)
{
    T* found = parent.findChild<T*>(name, Qt::FindDirectChildrenOnly);
    if (!found)
        qFatal("%s has no %s named \"%s\"", qPrintable(parent.objectName()), T::staticMetaObject.className(),
               qPrintable(name));
    return found;
}

// The window's controls.
inline QListView* nameList(const PhoneBookWindow& b)
{
    return child<QListView>(b, QStringLiteral("List1"));
}
// The entry in a row of the list, its name and the position its record had in the fill.
inline QModelIndex entry(const PhoneBookWindow& b, int row)
{
    return nameList(b)->model()->index(row, 0);
}
inline int rowCount(const PhoneBookWindow& b)
{
    return nameList(b)->model()->rowCount();
}
// How many entries the list read, shown or left out by the search.
inline int entriesRead(const PhoneBookWindow& b)
{
    const auto* order = qobject_cast<const RecordListProxy*>(nameList(b)->model());
    if (!order)
        qFatal("the list shows no list of records");
    return order->totalCount();
}
inline int currentRow(const PhoneBookWindow& b)
{
    return nameList(b)->currentIndex().row();
}
inline int positionAt(const PhoneBookWindow& b, int row)
{
    return entry(b, row).data(RecordListModel::PositionRole).toInt();
}
inline QLineEdit* searchBox(const PhoneBookWindow& b)
{
    return child<QLineEdit>(b, QStringLiteral("txtSerch"));
}
inline QPushButton* button(const QWidget& w, const char* name)
{
    return child<QPushButton>(w, QString::fromLatin1(name));
}
inline QLabel* detailCaption(const PhoneBookWindow& b, int i)
{
    return child<QLabel>(b, QStringLiteral("LblPr%1").arg(i));
}
// The five labels showing the chosen entry's telephones, address, e-mail address and note.
inline QList<QLabel*> detailValues(const PhoneBookWindow& b)
{
    QList<QLabel*> labels;
    for (int i = 0; i < 5; ++i)
        labels << child<QLabel>(b, QStringLiteral("lblLeft%1").arg(i));
    return labels;
}
inline QLabel* detailValue(const PhoneBookWindow& b, int i)
{
    return detailValues(b).at(i);
}

// The dialog's controls.
inline QLabel* dialogTitle(const BookEntryDialog& d)
{
    return child<QLabel>(d, QStringLiteral("Label1"));
}
inline QList<QLabel*> dialogCaptions(const BookEntryDialog& d)
{
    QList<QLabel*> labels;
    for (int i = 0; i < 6; ++i)
        labels << child<QLabel>(d, QStringLiteral("Label2_%1").arg(i));
    return labels;
}
// The one-line boxes: fields 0 (name) to 4 (e-mail address).
inline QList<QLineEdit*> lineBoxes(const BookEntryDialog& d)
{
    QList<QLineEdit*> boxes;
    for (int i = 0; i < 5; ++i)
        boxes << child<QLineEdit>(d, QStringLiteral("Text1_%1").arg(i));
    return boxes;
}
inline QLineEdit* lineBox(const BookEntryDialog& d, int i)
{
    return lineBoxes(d).at(i);
}
// Field 5, the note.
inline NoteEdit* noteBox(const BookEntryDialog& d)
{
    return child<NoteEdit>(d, QStringLiteral("Text1_5"));
}
inline PictureButton* okButton(const BookEntryDialog& d)
{
    return child<PictureButton>(d, QStringLiteral("cmdOK"));
}
inline PictureButton* cancelButton(const BookEntryDialog& d)
{
    return child<PictureButton>(d, QStringLiteral("cmdQuit"));
}

inline QStringList listNames(const PhoneBookWindow& b)
{
    QStringList names;
    for (int i = 0; i < rowCount(b); ++i)
        names << entry(b, i).data().toString();
    return names;
}

// The chosen entry's name, or an empty text when none is chosen.
inline QString chosenName(const PhoneBookWindow& b)
{
    const QModelIndexList chosen = nameList(b)->selectionModel()->selectedIndexes();
    return chosen.isEmpty() ? QString() : chosen.first().data().toString();
}

inline QStringList details(const PhoneBookWindow& b)
{
    QStringList d;
    for (QLabel* l : detailValues(b))
        d << l->text();
    return d;
}

inline bool detailsEmpty(const PhoneBookWindow& b)
{
    for (QLabel* l : detailValues(b))
        if (!l->text().isEmpty())
            return false;
    return true;
}

inline int rowOf(const PhoneBookWindow& b, const QString& name, int nth = 0)
{
    for (int i = 0; i < rowCount(b); ++i)
        if (entry(b, i).data().toString() == name && nth-- == 0)
            return i;
    return -1;
}

// Types text key by key, Hebrew letters included (keyClicks takes Latin-1 only).
inline void typeText(QWidget* w, const QString& text)
{
    for (QChar ch : text) {
        if (ch == QLatin1Char('\n')) {
            QTest::keyClick(w, Qt::Key_Return);
            continue;
        }
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// A click on the entry's row, as the user makes it.
inline void clickRow(PhoneBookWindow& b, int row)
{
    QListView* list = nameList(b);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry(b, row)).center());
}

// A book window on a fresh store holding the given rows (record order), shown offscreen.
struct Book {
    TempStore store;
    QWidget host;
    PhoneBookWindow* book = nullptr;

    explicit Book(const QList<QStringList>& rows = {})
    {
        if (!rows.isEmpty())
            store.insert(QStringLiteral("my_phone"), rows);
        host.resize(1010, 530);
        book = new PhoneBookWindow(store.db(), &host);
        host.show();
    }
    PhoneBookWindow& w() { return *book; }
    QList<QStringList> stored() { return store.rows(QStringLiteral("my_phone")); }
};

struct DialogRun {
    bool shown = false;    // the dialog came up
    bool leftOpen = false; // it was still open when the actions were done (then closed here)
};

// Presses opener and, once the phone book dialog is up, runs act on it. A dialog that act
// leaves open is closed afterwards so that a failing check cannot hang the test.
inline DialogRun runDialog(QAbstractButton* opener, const std::function<void(BookEntryDialog&)>& act)
{
    DialogRun run;
    QObject guard; // a pending check dies with this call when no dialog came up
    QTimer::singleShot(0, &guard, [&run, &act] {
        auto* d = qobject_cast<BookEntryDialog*>(QApplication::activeModalWidget());
        if (!d)
            return;
        run.shown = true;
        act(*d);
        if (d->isVisible()) {
            run.leftOpen = true;
            d->reject();
        }
    });
    opener->click();
    return run;
}

} // namespace bookkit

#pragma once
// Shared pieces of the phone book tests: a window on a fresh store, reading what it shows,
// and driving the modal dialog through its real controls.

#include "phonebook/frm13Book.h"
#include "phonebook/frm14AddP.h"
#include "shell/AppInfo.h"
#include "store/Cursor.h"
#include "tests/support/TempStore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace bookkit
{

inline QStringList listNames(const frm13Book& b)
{
    QStringList names;
    for (int i = 0; i < b.List1->count(); ++i)
        names << b.List1->item(i)->text();
    return names;
}

// The chosen entry's name, or an empty text when none is chosen.
inline QString chosenName(const frm13Book& b)
{
    const auto chosen = b.List1->selectedItems();
    return chosen.isEmpty() ? QString() : chosen.first()->text();
}

inline QStringList details(const frm13Book& b)
{
    QStringList d;
    for (QLabel* l : b.lblLeft)
        d << l->text();
    return d;
}

inline bool detailsEmpty(const frm13Book& b)
{
    for (QLabel* l : b.lblLeft)
        if (!l->text().isEmpty())
            return false;
    return true;
}

inline int rowOf(const frm13Book& b, const QString& name, int nth = 0)
{
    for (int i = 0; i < b.List1->count(); ++i)
        if (b.List1->item(i)->text() == name && nth-- == 0)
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
inline void clickRow(frm13Book& b, int row)
{
    QListWidgetItem* it = b.List1->item(row);
    QTest::mouseClick(b.List1->viewport(), Qt::LeftButton, {}, b.List1->visualItemRect(it).center());
}

// A book window on a fresh store holding the given rows (record order), shown offscreen.
struct Book {
    TempStore store;
    QWidget host;
    frm13Book* book = nullptr;

    explicit Book(const QList<QStringList>& rows = {})
    {
        if (!rows.isEmpty())
            store.insert(QStringLiteral("my_phone"), rows);
        host.resize(1010, 530);
        book = new frm13Book(&host);
        host.show();
    }
    frm13Book& w() { return *book; }
    QList<QStringList> stored() { return store.rows(QStringLiteral("my_phone")); }
};

struct DialogRun {
    bool shown = false;    // the dialog came up
    bool leftOpen = false; // it was still open when the actions were done (then closed here)
};

// Presses opener and, once the phone book dialog is up, runs act on it. A dialog that act
// leaves open is closed afterwards so that a failing check cannot hang the test.
inline DialogRun runDialog(QAbstractButton* opener, const std::function<void(frm14AddP&)>& act)
{
    DialogRun run;
    QObject guard; // a pending check dies with this call when no dialog came up
    QTimer::singleShot(0, &guard, [&run, &act] {
        auto* d = qobject_cast<frm14AddP*>(QApplication::activeModalWidget());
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

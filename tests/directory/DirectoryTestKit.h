#pragma once
// Helpers for driving the directory window and its modal dialogs in tests.

#include "directory/DirectoryWindow.h"
#include "widgets/GridView.h"
#include "widgets/RecordListModel.h"
#include "widgets/RecordListProxy.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace kit
{

// The child of parent with the given objectName; a missing one ends the test run at once, so
// that a renamed control is reported by its name rather than as a crash.
template <class T> T* find(const QObject* parent, const QString& name)
{
    T* found = parent ? parent->findChild<T*>(name) : nullptr;
    if (!found)
        qFatal("no child \"%s\" of the wanted type in %s", qPrintable(name),
               parent ? qPrintable(parent->objectName()) : "(null)");
    return found;
}
template <class T> T* find(const QObject& parent, const QString& name)
{
    return find<T>(&parent, name);
}

inline QPushButton* button(const QObject& parent, const QString& name)
{
    return find<QPushButton>(parent, name);
}
inline QPushButton* button(const QObject* parent, const QString& name)
{
    return find<QPushButton>(parent, name);
}
inline QLineEdit* lineEdit(const QObject& parent, const QString& name)
{
    return find<QLineEdit>(parent, name);
}
inline QLineEdit* lineEdit(const QObject* parent, const QString& name)
{
    return find<QLineEdit>(parent, name);
}
inline QLabel* label(const QObject* parent, const QString& name)
{
    return find<QLabel>(parent, name);
}

// The directory window's grid ("GridData").
inline GridView* grid(const DirectoryWindow& w)
{
    return find<GridView>(w, QStringLiteral("GridData"));
}
// The list switch buttons: 0 extensions ("cmdList0"), 1 outside lines ("cmdList1").
inline QPushButton* listButton(const DirectoryWindow& w, int kind)
{
    return button(w, QStringLiteral("cmdList%1").arg(kind));
}

// Runs body with the modal dialog of type Dlg as soon as it is shown, then closes it with its
// cancel handler if body left it open, so that a failed check never leaves a test hanging.
// Returns a flag that tells whether the dialog was seen.
template <class Dlg> std::shared_ptr<bool> whenShown(std::function<void(Dlg*)> body)
{
    auto seen = std::make_shared<bool>(false);
    QTimer::singleShot(0, qApp, [body, seen] {
        QPointer<Dlg> dlg = qobject_cast<Dlg*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        *seen = true;
        body(dlg);
        if (dlg && dlg->isVisible())
            dlg->reject();
    });
    return seen;
}

// A flag that is set once every event and queued call posted before it has run (a window's
// reaction to being shown or raised, say): wait for it with QTRY_VERIFY.
inline std::shared_ptr<bool> flagAfterQueuedEvents()
{
    auto ran = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
        qApp, [ran] { *ran = true; }, Qt::QueuedConnection);
    return ran;
}

// Types text key by key as a keyboard would, any script included.
inline void type(QWidget* w, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Chooses a data row, as shown, as the user does: a mouse click on its name cell.
inline void chooseRow(DirectoryWindow& w, int gridRow)
{
    GridView* g = grid(w);
    const QModelIndex idx = g->model()->index(gridRow - 1, 1);
    g->scrollTo(idx);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(idx).center());
}

// Clicks a heading of the grid as the user does.
inline void clickHeading(DirectoryWindow& w, int col)
{
    QHeaderView* h = grid(w)->horizontalHeader();
    const int x = h->sectionViewportPosition(col) + h->sectionSize(col) / 2;
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, h->height() / 2));
}

// Column texts of the data rows shown, in grid order.
inline QStringList column(const DirectoryWindow& w, int col)
{
    const GridView* g = grid(w);
    QStringList out;
    for (int r = 1; r < g->rows(); ++r)
        out << g->textMatrix(r, col);
    return out;
}

// How many records the list read, shown or left out by the search.
inline int rowsRead(const DirectoryWindow& w)
{
    const auto* order = qobject_cast<const RecordListProxy*>(grid(w)->model());
    if (!order)
        qFatal("the grid shows no list of records");
    return order->totalCount();
}

// The position at which each data row's record was read, in grid order.
inline QList<int> positions(const DirectoryWindow& w)
{
    const QAbstractItemModel* m = grid(w)->model();
    QList<int> out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, 0).data(RecordListModel::PositionRole).toInt();
    return out;
}

} // namespace kit

#pragma once
// Helpers for driving the directory window and its modal dialogs in tests.

#include "directory/Frm09UpDate.h"
#include "widgets/FlexGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

namespace kit
{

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

// Types text key by key as a keyboard would, any script included.
inline void type(QWidget* w, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Chooses a data row as the user does: a mouse click on its name cell.
inline void chooseRow(Frm09UpDate& w, int gridRow)
{
    FlexGrid* g = w.GridData;
    const QModelIndex idx = g->gridModel()->index(gridRow - 1, 1);
    g->scrollTo(idx);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(idx).center());
}

// Clicks a heading of the grid as the user does.
inline void clickHeading(Frm09UpDate& w, int col)
{
    QHeaderView* h = w.GridData->horizontalHeader();
    const int x = h->sectionViewportPosition(col) + h->sectionSize(col) / 2;
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, h->height() / 2));
}

// Column texts of the data rows in grid order.
inline QStringList column(const Frm09UpDate& w, int col)
{
    QStringList out;
    for (int r = 1; r < w.GridData->rows(); ++r)
        out << w.GridData->textMatrix(r, col);
    return out;
}

} // namespace kit

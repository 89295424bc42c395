#include "directory/Frm09UpDate.h"

#include "core/common/StoreMessages.h"
#include "core/directory/DirectoryListing.h"
#include "core/directory/RecordChecks.h"
#include "directory/frm10AddData.h"
#include "directory/frm11EditData.h"
#include "printing/Printers.h"
#include "printing/frm21PrintFile.h"
#include "store/Cursor.h"
#include "widgets/FlexGrid.h"
#include "widgets/Globals.h"
#include "widgets/MessageDialog.h"
#include "widgets/Twips.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace
{
// The main window's inner area that this window fills.
constexpr int areaWidth = 15105;
constexpr int areaHeight = 7875;

// Places a control by its distance from the window's right edge: the window reads right to left.
QRect fromRight(int right, int top, int width, int height)
{
    return twips::rect(areaWidth - right - width, top, width, height);
}

const QColor listOff(255, 255, 255);
const QColor listOn(255, 192, 128);

// Longest stretch without letting pending events run while a list fills.
constexpr int breatheEveryMs = 25;
// Rows handed to the grid at a time.
constexpr int rowsPerBatch = 8192;

void setButtonColour(QPushButton* b, const QColor& c)
{
    b->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; color: black; border: 1px solid gray;"
                       " border-radius: 3px; }"
                       "QPushButton:focus { border: 2px solid black; }")
            .arg(c.name()));
}
} // namespace

Frm09UpDate::Frm09UpDate(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frm09UpDate"));
    setWindowTitle(QStringLiteral("PBX ROSTER"));
    setLayoutDirection(Qt::RightToLeft);
    setGeometry(twips::rect(0, 0, areaWidth, areaHeight));
    setAutoFillBackground(true);
    setFont(arialFont(12));

    const QStringList listCaptions{QStringLiteral("רשימת שלוחות"), QStringLiteral("רשימת קווים")};
    for (int i = 0; i < 2; ++i) {
        cmdList[i] = new QPushButton(listCaptions.at(i), this);
        cmdList[i]->setObjectName(QStringLiteral("cmdList%1").arg(i));
        cmdList[i]->setGeometry(fromRight(240 + i * 2535, 180, 2415, 555));
        cmdList[i]->setFont(arialFont(12, true));
        setButtonColour(cmdList[i], listOff);
        connect(cmdList[i], &QPushButton::clicked, this, [this, i] { cmdList_Click(i); });
    }

    GridData = new FlexGrid(this);
    GridData->setObjectName(QStringLiteral("GridData"));
    GridData->setGeometry(fromRight(240, 900, 9420, 6735));
    GridData->setCols(4);
    GridData->setRowHeightTwips(0, 400);
    GridData->setFixedBackground(QColor(196, 196, 196));
    GridData->setStyleSheet(
        QStringLiteral("QTableView { gridline-color: black; background-color: rgb(224,224,224);"
                       " selection-background-color: white; selection-color: black; }"));
    // A heading click sorts; it must not choose a row for the user as a plain table would.
    QObject::disconnect(GridData->horizontalHeader(), SIGNAL(sectionPressed(int)), GridData,
                        SLOT(selectColumn(int)));
    QObject::disconnect(GridData->horizontalHeader(), SIGNAL(sectionEntered(int)), GridData,
                        SLOT(_q_selectColumn(int)));
    GridData->horizontalHeader()->setSectionsClickable(true);
    connect(GridData->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &Frm09UpDate::GridData_HeadingClick);

    m_frame = new QFrame(this);
    m_frame->setFrameShape(QFrame::Box);
    m_frame->setGeometry(fromRight(9900, 900, 4965, 6735));
    m_frame->lower();

    Label1 = new QLabel(QStringLiteral("חיפוש שם"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(fromRight(10140, 1080, 4485, 375));
    Label1->setFont(arialFont(12, true));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(fromRight(10140, 1500, 4485, 435));
    Text1->setMaxLength(32767);
    Label1->setBuddy(Text1);
    connect(Text1, &QLineEdit::textChanged, this, &Frm09UpDate::Text1_Change);

    struct Action {
        QPushButton** button;
        const char* name;
        QString caption;
        void (Frm09UpDate::*handler)();
    };
    const Action actions[] = {
        {&cmdAddData, "cmdAddData", QStringLiteral("הוספה"), &Frm09UpDate::cmdAddData_Click},
        {&cmdEditData, "cmdEditData", QStringLiteral("עריכה"), &Frm09UpDate::cmdEditData_Click},
        {&cmdDelData, "cmdDelData", QStringLiteral("מחיקה"), &Frm09UpDate::cmdDelData_Click},
        {&cmdPrint, "cmdPrint", QStringLiteral("הדפסה"), &Frm09UpDate::cmdPrint_Click},
    };
    int top = 2280;
    for (const Action& a : actions) {
        *a.button = new QPushButton(a.caption, this);
        (*a.button)->setObjectName(QString::fromLatin1(a.name));
        (*a.button)->setGeometry(fromRight(10140, top, 4485, 615));
        (*a.button)->setFont(arialFont(12, true));
        connect(*a.button, &QPushButton::clicked, this, a.handler);
        top += 795;
    }

    m_picture = new QLabel(this);
    m_picture->setGeometry(fromRight(10140, 5520, 4485, 1935));
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setPixmap(QIcon(QStringLiteral(":/logo.svg")).pixmap(twips::size(4200, 1800)));

    setTabOrder(cmdList[0], cmdList[1]);
    setTabOrder(cmdList[1], GridData);
    setTabOrder(GridData, Text1);
    setTabOrder(Text1, cmdAddData);
    setTabOrder(cmdAddData, cmdEditData);
    setTabOrder(cmdEditData, cmdDelData);
    setTabOrder(cmdDelData, cmdPrint);

    // Loading: no record chosen for the edit dialog, the extensions list, printing only with a printer.
    gSelNumber = -1;
    cmdList_Click(0);
    cmdPrint->setEnabled(Has_Printer());
}

Frm09UpDate::~Frm09UpDate() = default; // releases the list's cursor

bool Frm09UpDate::event(QEvent* e)
{
    // Shown, or brought in front of the other windows of the main window: the window is
    // activated. Both may come together; one fill answers them.
    if ((e->type() == QEvent::Show || e->type() == QEvent::ZOrderChange) && !m_activationQueued) {
        m_activationQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_activationQueued = false;
            if (isVisible())
                activated();
        });
    }
    return QWidget::event(e);
}

void Frm09UpDate::activated()
{
    // The list filled at load is what the first activation would read again.
    if (m_loadFillFresh) {
        m_loadFillFresh = false;
        return;
    }
    Fill_Grid();
}

void Frm09UpDate::cmdList_Click(int index)
{
    if (m_filling || index < 0 || index > 1)
        return;
    setButtonColour(cmdList[0], listOff);
    setButtonColour(cmdList[1], listOff);
    setButtonColour(cmdList[index], listOn);
    GridData->setTextMatrix(0, 0, index == 0 ? QStringLiteral("שלוחה מס") : QStringLiteral("קו מס"));
    gListKind = qint16(index);
    Set_GridHeader();
    Fill_Grid();
}

void Frm09UpDate::Set_GridHeader()
{
    GridData->setColWidthTwips(0, 1550);
    GridData->setColWidthTwips(1, 3650);
    GridData->setColWidthTwips(2, 3650);
    GridData->setColWidthTwips(3, 1);
    GridData->setColAlignment(0, Qt::AlignCenter);
    // The grid reads right to left, so its "left" alignment is mirrored: a name starts at the
    // cell's right edge, where Hebrew text begins (as in the guide's tables).
    GridData->setColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    GridData->setColAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    GridData->setTextMatrix(0, 1, QStringLiteral("שם"));
    GridData->setTextMatrix(0, 2, QStringLiteral("מחלקה"));
    GridData->setCellAlignment(0, 1, Qt::AlignCenter);
    GridData->setCellAlignment(0, 2, Qt::AlignCenter);
    for (int c = 0; c < 4; ++c)
        GridData->setCellBold(0, c, true);
}

void Frm09UpDate::Fill_Grid()
{
    if (m_filling) {
        // Asked again while a fill lets events run: fill once more when this one is done.
        m_refillWanted = true;
        return;
    }
    QPointer<Frm09UpDate> self(this);
    do {
        m_refillWanted = false;
        fillOnce();
    } while (self && m_refillWanted);
}

void Frm09UpDate::fillOnce()
{
    QPointer<Frm09UpDate> self(this);
    ++m_fills;
    m_filling = true;
    m_cursor.reset();
    GridData->hide();
    GridData->setRows(1);

    QElapsedTimer sinceEvents;
    sinceEvents.start();
    // Lets pending events run at most every breatheEveryMs; false once the window is gone.
    auto breathe = [&sinceEvents, &self] {
        if (sinceEvents.elapsed() >= breatheEveryMs) {
            QCoreApplication::processEvents();
            sinceEvents.restart();
        }
        return !self.isNull();
    };

    QString failure;
    try {
        if (!gDB)
            throw StoreError(QStringLiteral("The store is not open."));
        auto cursor = std::make_unique<Cursor>(*gDB, listing::tableFor(gListKind), breathe);
        if (!self)
            return;
        const int count = cursor->recordCount();
        // The rows go in already sorted ascending on the number column, as sorting the
        // filled grid on it would leave them; the position travels in column 3.
        const QList<int> order = listing::numberOrder(*cursor);
        if (!breathe())
            return;
        QList<QStringList> batch;
        for (int first = 0; first < count; first += rowsPerBatch) {
            const int last = std::min(count, first + rowsPerBatch);
            batch.clear();
            listing::appendRows(*cursor, order, first, last, batch);
            GridData->gridModel()->appendRows(batch);
            if (!breathe())
                return;
        }
        m_cursor = std::move(cursor);
    } catch (const StoreError& e) {
        if (!self)
            return;
        failure = e.text();
        GridData->setRows(1);
    }
    GridData->setCurrentGridRow(0);
    GridData->selectionModel()->clearSelection();
    GridData->show();
    m_filling = false;
    if (!failure.isEmpty())
        MessageDialog::tell(failure);
}

int Frm09UpDate::chosenRow() const
{
    const QModelIndex current = GridData->currentIndex();
    if (!current.isValid() || !GridData->selectionModel()->isSelected(current))
        return 0;
    return GridData->currentGridRow();
}

int Frm09UpDate::chosenPosition() const
{
    const int row = chosenRow();
    bool ok = false;
    const int position = row > 0 ? GridData->textMatrix(row, listing::positionColumn).toInt(&ok) : -1;
    return ok ? position : -1;
}

bool Frm09UpDate::refuseEmptyList()
{
    if (GridData->rows() > 1)
        return false;
    MessageDialog::tell(recordtexts::emptyList);
    return true;
}

void Frm09UpDate::GridData_HeadingClick(int col)
{
    if (m_filling || GridData->rows() <= 1)
        return;
    GridData->sortOn(col, m_sortAscending);
    m_sortAscending = !m_sortAscending;
}

void Frm09UpDate::Text1_Change()
{
    if (m_filling)
        return;
    const QString wanted = Text1->text();
    for (int r = 1; r < GridData->rows(); ++r) {
        if (GridData->textMatrix(r, 1).startsWith(wanted, Qt::CaseSensitive)) {
            GridData->setTopRow(r);
            return;
        }
    }
}

void Frm09UpDate::cmdAddData_Click()
{
    if (m_filling)
        return;
    frm10AddData dlg(this);
    dlg.exec();
}

void Frm09UpDate::cmdEditData_Click()
{
    if (m_filling || refuseEmptyList())
        return;
    // Nothing happens until the user has chosen a row: no record is reached by chance.
    gSelNumber = chosenPosition();
    if (gSelNumber < 0)
        return;
    QString problem;
    {
        frm11EditData dlg(this);
        problem = dlg.loadProblem();
        if (problem.isEmpty()) {
            dlg.exec();
            return;
        }
    }
    MessageDialog::tell(problem);
    Fill_Grid();
}

void Frm09UpDate::cmdDelData_Click()
{
    if (m_filling || refuseEmptyList())
        return;
    const int position = chosenPosition();
    if (position < 0)
        return;
    if (MessageDialog::ask(recordtexts::deleteQuestion) == MessageDialog::Answer::Ok && m_cursor) {
        QString failure;
        try {
            m_cursor->moveFirst();
            m_cursor->move(position);
            m_cursor->deleteCurrent();
        } catch (const StoreError& e) {
            // Either the record changed or vanished meanwhile, or the store refused the write:
            // nothing was deleted.
            failure = storemessages::textFor(e);
        }
        if (!failure.isEmpty())
            MessageDialog::tell(failure);
    }
    Fill_Grid();
}

void Frm09UpDate::cmdPrint_Click()
{
    if (m_filling || refuseEmptyList())
        return;
    frm21PrintFile dlg(GridData, this);
    dlg.exec();
}

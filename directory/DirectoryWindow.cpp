#include "directory/DirectoryWindow.h"

#include "core/common/ShownRows.h"
#include "core/common/StoreMessages.h"
#include "core/directory/DirectoryListing.h"
#include "core/directory/RecordChecks.h"
#include "directory/AddRecordDialog.h"
#include "directory/EditRecordDialog.h"
#include "printing/DirectoryReport.h"
#include "printing/PrinterChoiceDialog.h"
#include "printing/Printers.h"
#include "store/Cursor.h"
#include "widgets/GridView.h"
#include "widgets/ListExchange.h"
#include "widgets/ListKeys.h"
#include "widgets/MessageDialog.h"
#include "widgets/SearchOutcome.h"
#include "widgets/Twips.h"
#include "widgets/UndoDeleteBar.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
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
    return twips::fromRight(areaWidth, right, top, width, height);
}

const QColor listOff(255, 255, 255);
const QColor listOn(255, 192, 128);

// Longest stretch without letting pending events run while a list fills.
constexpr int breatheEveryMs = 25;

namespace field = schema::directory;

// The grid's columns: number, name and department. The grid reads right to left, so its
// "left" alignment is mirrored: a name starts at the cell's right edge, where Hebrew text
// begins (as in the guide's tables).
QList<ListColumn> directoryColumns()
{
    constexpr Qt::Alignment mirroredLeft = Qt::AlignRight | Qt::AlignVCenter;
    constexpr Qt::Alignment headingLeft = Qt::AlignLeft | Qt::AlignVCenter;
    return {{field::Number, QStringLiteral("שלוחה מס"), Qt::AlignCenter, headingLeft, true},
            {field::Name, QStringLiteral("שם"), mirroredLeft, Qt::AlignCenter, true},
            {field::Group, QStringLiteral("מחלקה"), mirroredLeft, Qt::AlignCenter, true}};
}

void setButtonColour(QPushButton* b, const QColor& c)
{
    b->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; color: black; border: 1px solid gray;"
                       " border-radius: 3px; }"
                       "QPushButton:focus { border: 2px solid black; }")
            .arg(c.name()));
}
} // namespace

DirectoryWindow::DirectoryWindow(Store& store, QWidget* parent) : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("Frm09UpDate"));
    setWindowTitle(QStringLiteral("PBX ROSTER"));
    setLayoutDirection(Qt::RightToLeft);
    setGeometry(twips::rect(0, 0, areaWidth, areaHeight));
    setAutoFillBackground(true);
    setFont(arialFont(12));

    const QStringList listCaptions{QStringLiteral("רשימת שלוחות"), QStringLiteral("רשימת קווים")};
    for (int i = 0; i < 2; ++i) {
        m_listButtons[i] = new QPushButton(listCaptions.at(i), this);
        m_listButtons[i]->setObjectName(QStringLiteral("cmdList%1").arg(i));
        m_listButtons[i]->setGeometry(fromRight(240 + i * 2535, 180, 2415, 555));
        m_listButtons[i]->setFont(arialFont(12, true));
        setButtonColour(m_listButtons[i], listOff);
        connect(m_listButtons[i], &QPushButton::clicked, this, [this, i] { showList(i); });
    }

    // The list keeps to the number order until the user sorts; a record is known again by its
    // row number and its number. The search looks in the number, the name and the department.
    using listsearch::FieldKind;
    m_list = new RecordList(
        m_store, schema::Table::Extensions, directoryColumns(), 0, field::Number,
        {{field::Number, FieldKind::Number}, {field::Name, FieldKind::Text}, {field::Group, FieldKind::Text}},
        this);
    m_list->model()->setFont(arialFont(12));
    m_grid = new GridView(this);
    m_grid->setObjectName(QStringLiteral("GridData"));
    m_grid->setGeometry(fromRight(240, 900, 9420, 6735));
    m_list->showIn(m_grid, 1);
    m_grid->setRowHeightTwips(0, 400);
    m_grid->setFixedBackground(QColor(196, 196, 196));
    m_grid->setStyleSheet(
        QStringLiteral("QTableView { gridline-color: black; background-color: rgb(224,224,224);"
                       " selection-background-color: rgb(0,0,128); selection-color: white; }"
                       // The chosen row stands out in dark blue with white text, whether the
                       // grid has the focus or not.
                       "QTableView::item:selected { background-color: rgb(0,0,128); color: white; }"));
    // A heading click sorts; it must not choose cells for the user as a plain table would. A
    // table selects a column from its heading only when its selection mode and behaviour allow
    // whole columns, and one row at a time does not. The whole chosen row is highlighted.
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->horizontalHeader()->setSectionsClickable(true);
    // The heading sorted by shows the direction with its arrow; no heading shows one until
    // the user sorts.
    m_grid->horizontalHeader()->setSortIndicatorShown(true);
    m_grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &DirectoryWindow::sortByColumn);
    m_nothingFound = new QLabel(shownrows::nothingFoundInDirectory(), m_grid->viewport());
    m_nothingFound->setObjectName(QStringLiteral("lblNothingFound"));
    m_nothingFound->setAlignment(Qt::AlignCenter);
    m_nothingFound->setGeometry(0, 0, twips::toPx(9420) - 4, twips::toPx(1200));
    m_nothingFound->hide();
    listkeys::connect(
        m_grid, [this] { editChosenRecord(); }, [this] { deleteChosenRecord(); });

    m_frame = new QFrame(this);
    m_frame->setFrameShape(QFrame::Box);
    m_frame->setGeometry(fromRight(9900, 900, 4965, 6735));
    m_frame->lower();

    m_searchCaption = new QLabel(QStringLiteral("חיפוש שם"), this);
    m_searchCaption->setObjectName(QStringLiteral("Label1"));
    m_searchCaption->setGeometry(fromRight(10140, 1080, 4485, 375));
    m_searchCaption->setFont(arialFont(12, true));
    m_searchBox = new QLineEdit(this);
    m_searchBox->setObjectName(QStringLiteral("Text1"));
    m_searchBox->setGeometry(fromRight(10140, 1500, 4485, 435));
    m_searchBox->setMaxLength(32767);
    m_searchCaption->setBuddy(m_searchBox);
    connect(m_searchBox, &QLineEdit::textChanged, this, &DirectoryWindow::searchName);
    m_shownCount = new QLabel(this);
    m_shownCount->setObjectName(QStringLiteral("lblShownCount"));
    m_shownCount->setGeometry(fromRight(10140, 1935, 4485, 330));
    m_shownCount->setFont(arialFont(10));

    struct Action {
        QPushButton** button;
        const char* name;
        QString caption;
        void (DirectoryWindow::*handler)();
    };
    const Action actions[] = {
        {&m_addButton, "cmdAddData", QStringLiteral("הוספה"), &DirectoryWindow::addRecord},
        {&m_editButton, "cmdEditData", QStringLiteral("עריכה"), &DirectoryWindow::editChosenRecord},
        {&m_deleteButton, "cmdDelData", QStringLiteral("מחיקה"), &DirectoryWindow::deleteChosenRecord},
        {&m_printButton, "cmdPrint", QStringLiteral("הדפסה"), &DirectoryWindow::printList},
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

    // Import and export, one menu button beside the list buttons.
    m_exchangeButton = new QPushButton(QStringLiteral("ייבוא / ייצוא"), this);
    m_exchangeButton->setObjectName(QStringLiteral("cmdExchange"));
    m_exchangeButton->setGeometry(fromRight(240 + 2 * 2535, 180, 2415, 555));
    m_exchangeButton->setFont(arialFont(12, true));
    auto* exchangeMenu = new QMenu(m_exchangeButton);
    // While the search hides rows, the menu offers the rows shown beside the whole list.
    m_exportShownAction = exchangeMenu->addAction(QString(), this, &DirectoryWindow::exportShownRows);
    m_exportShownAction->setObjectName(QStringLiteral("mnuExportShown"));
    m_exportAction =
        exchangeMenu->addAction(QStringLiteral("ייצוא..."), this, &DirectoryWindow::exportWholeList);
    m_exportAction->setObjectName(QStringLiteral("mnuExport"));
    QAction* importAction =
        exchangeMenu->addAction(QStringLiteral("ייבוא..."), this, &DirectoryWindow::importIntoList);
    importAction->setObjectName(QStringLiteral("mnuImport"));
    m_exchangeButton->setMenu(exchangeMenu);
    // A store that may only be read: nothing is offered that it would refuse.
    if (m_store.deniesWrites()) {
        for (QWidget* control : {m_addButton, m_editButton, m_deleteButton})
            control->setToolTip(storemessages::readOnlyNotice());
        m_addButton->setEnabled(false);
        importAction->setEnabled(false);
    }

    m_picture = new QLabel(this);
    m_picture->setGeometry(fromRight(10140, 5520, 4485, 1935));
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setPixmap(QIcon(QStringLiteral(":/logo.svg")).pixmap(twips::size(4200, 1800)));

    // After a delete: "בטל מחיקה" (and Ctrl+Z), over the top of the picture.
    m_undoBar = new UndoDeleteBar(this);
    m_undoBar->setGeometry(fromRight(10140, 5520, 4485, 495));
    connect(m_undoBar, &UndoDeleteBar::undoRequested, this, &DirectoryWindow::bringBackDeleted);

    setTabOrder(m_listButtons[0], m_listButtons[1]);
    setTabOrder(m_listButtons[1], m_grid);
    setTabOrder(m_grid, m_searchBox);
    setTabOrder(m_searchBox, m_addButton);
    setTabOrder(m_addButton, m_editButton);
    setTabOrder(m_editButton, m_deleteButton);
    setTabOrder(m_deleteButton, m_printButton);

    // Loading: the extensions list. Printing is offered even without a printer: the printer
    // choice then offers the preview and the PDF file.
    showList(0);
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DirectoryWindow::updateRecordButtons);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &DirectoryWindow::updateRecordButtons);
    updateRecordButtons();
    new SearchOutcome(m_list->proxy(), m_shownCount, m_nothingFound, m_exportShownAction, m_exportAction);
    // Another desk's change to the list shown fills it again, keeping the order and the choice.
    connect(m_list, &RecordList::changedElsewhere, this, &DirectoryWindow::fillList);
}

DirectoryWindow::~DirectoryWindow() = default; // the list releases its cursor

bool DirectoryWindow::event(QEvent* e)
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

void DirectoryWindow::activated()
{
    // The list filled at load is what the first activation would read again.
    if (m_loadFillFresh) {
        m_loadFillFresh = false;
        return;
    }
    fillList();
}

void DirectoryWindow::showList(int index)
{
    if (m_filling || index < 0 || index > 1)
        return;
    if (index == m_listKind) {
        // The list shown, read again: it keeps its order and its chosen row.
        fillList();
        return;
    }
    // The offer to bring a record back belongs to the list it was deleted from.
    m_undoBar->withdraw();
    const int before = m_listKind;
    applyListKind(index);
    // Another list starts in number order with no row chosen; the search typed stays and
    // applies to it.
    fillListChoosing({});
    if (m_fillFailed && before >= 0) {
        // The rows shown are still those of the list before: so are the buttons and headings.
        applyListKind(before);
    }
    showSortIndicator();
}

void DirectoryWindow::showSortIndicator()
{
    const RecordListProxy* order = m_list->proxy();
    m_grid->horizontalHeader()->setSortIndicator(order->sortColumn(), order->sortOrder());
}

void DirectoryWindow::applyListKind(int index)
{
    m_listKind = index;
    setButtonColour(m_listButtons[0], listOff);
    setButtonColour(m_listButtons[1], listOff);
    setButtonColour(m_listButtons[index], listOn);
    m_list->model()->setHeading(0, index == 0 ? QStringLiteral("שלוחה מס") : QStringLiteral("קו מס"));
    m_list->setTable(listing::tableFor(index));
    m_grid->setAccessibleName(index == 0 ? QStringLiteral("רשימת השלוחות") : QStringLiteral("רשימת הקווים"));
    setUpGridHeadings();
}

void DirectoryWindow::setUpGridHeadings()
{
    m_grid->setColWidthTwips(0, 1550);
    m_grid->setColWidthTwips(1, 3650);
    m_grid->setColWidthTwips(2, 3650);
}

void DirectoryWindow::fillList()
{
    fillListChoosing(m_list->chosenRecord());
}

void DirectoryWindow::fillListChoosing(const RecordKey& wanted)
{
    if (m_filling) {
        // Asked again while a fill lets events run: fill once more when this one is done.
        m_refillWanted = true;
        return;
    }
    QPointer<DirectoryWindow> self(this);
    do {
        m_refillWanted = false;
        fillListOnce();
    } while (self && m_refillWanted);
    if (!self)
        return;
    if (!m_fillFailed)
        m_list->chooseRecord(wanted);
    updateRecordButtons();
}

bool DirectoryWindow::listReadable()
{
    if (m_fillFailed)
        fillList();
    return !m_fillFailed;
}

void DirectoryWindow::updateRecordButtons()
{
    const bool offered = chosenRow() > 0 && !m_store.deniesWrites();
    m_editButton->setEnabled(offered);
    m_deleteButton->setEnabled(offered);
}

void DirectoryWindow::fillListOnce()
{
    QPointer<DirectoryWindow> self(this);
    ++m_fills;
    m_filling = true;
    m_grid->hide();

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

    // The rows come in sorted as the list was; none is chosen yet.
    m_fillFailed = !m_list->fill({}, breathe);
    if (!self)
        return;
    m_grid->show();
    m_filling = false;
    if (m_fillFailed)
        MessageDialog::tell(m_list->failure());
}

int DirectoryWindow::chosenRow() const
{
    return m_list->chosenRow() + 1;
}

int DirectoryWindow::chosenPosition() const
{
    return m_list->chosenPosition();
}

bool DirectoryWindow::refuseEmptyList()
{
    if (m_list->proxy()->totalCount() > 0)
        return false;
    MessageDialog::tell(recordtexts::emptyList);
    return true;
}

void DirectoryWindow::sortByColumn(int col)
{
    if (!m_filling && listReadable() && m_list->proxy()->totalCount() > 0) {
        const RecordListProxy* order = m_list->proxy();
        const bool ascending = !(col == order->sortColumn() && order->sortOrder() == Qt::AscendingOrder);
        // The rows move; the chosen row goes with its record and stays in view.
        m_list->proxy()->sort(col, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        if (chosenRow() > 0)
            m_grid->scrollTo(m_grid->currentIndex());
    }
    // The heading shows the order the rows are in, also when nothing was sorted.
    showSortIndicator();
    updateRecordButtons();
}

void DirectoryWindow::searchName()
{
    if (m_filling || !listReadable())
        return;
    if (!m_list->proxy()->setFilterText(m_searchBox->text()))
        return; // the same rows as before
    // The first row shown is the one edit and delete then act on.
    if (m_list->size() > 0) {
        m_list->chooseRow(0);
        m_grid->setTopRow(1);
    } else {
        m_list->clearChoice();
    }
    updateRecordButtons();
}

void DirectoryWindow::addRecord()
{
    if (m_filling || !listReadable())
        return;
    AddRecordDialog dlg(m_store, shownTable(), this);
    if (dlg.exec() == QDialog::Accepted) {
        m_undoBar->withdraw();
        fillListChoosing({-1, dlg.addedNumber(), true}); // the new record is chosen
    }
}

void DirectoryWindow::editChosenRecord()
{
    if (m_filling || !listReadable() || refuseEmptyList())
        return;
    // Nothing happens until the user has chosen a row: no record is reached by chance.
    const int position = chosenPosition();
    if (position < 0)
        return;
    QString problem;
    bool readFailed = false;
    {
        EditRecordDialog dlg(m_store, shownTable(), position, m_list->cursor(), this);
        problem = dlg.loadProblem();
        readFailed = dlg.loadFailedToRead();
        if (problem.isEmpty()) {
            // Saved, or found changed by another program: either way the list is read again.
            if (dlg.exec() != EditRecordDialog::Cancelled) {
                m_undoBar->withdraw();
                fillList();
            }
            return;
        }
    }
    MessageDialog::tell(problem);
    if (readFailed) {
        // The list shown may still be right: it is read again on the next action.
        m_fillFailed = true;
        return;
    }
    fillList();
}

void DirectoryWindow::deleteChosenRecord()
{
    if (m_filling || !listReadable() || refuseEmptyList())
        return;
    const int position = chosenPosition();
    if (position < 0)
        return;
    // The question names the record of the chosen row, as the user sees it.
    const int row = chosenRow();
    const QString question =
        recordtexts::deleteQuestionFor(m_grid->textMatrix(row, 0), m_grid->textMatrix(row, 1));
    // The record asked about, as the list shows it now: the list may be filled again while the
    // question is open or right after it (another desk's change), and its positions then name
    // other records.
    const Cursor* cursor = m_list->cursor();
    const RecordIdentity asked = cursor ? cursor->identityAt(position) : RecordIdentity{};
    if (MessageDialog::ask(question) == MessageDialog::Answer::Ok && asked.isValid()) {
        QString failure;
        try {
            // Nothing is deleted when that record changed or went meanwhile.
            m_store.remove(shownTable(), asked);
            // Every field as stored, for the offer to bring it back.
            m_undoBar->offer(QStringLiteral("%1 %2").arg(asked.values.value(schema::directory::Number),
                                                         asked.values.value(schema::directory::Name)),
                             asked.values);
        } catch (const StoreError& e) {
            // Either the record changed or vanished meanwhile, or the store refused the write:
            // nothing was deleted.
            failure = storemessages::writeFailed(e);
        }
        if (!failure.isEmpty())
            MessageDialog::tell(failure);
    }
    fillList();
}

void DirectoryWindow::bringBackDeleted(const QStringList& record)
{
    if (m_filling)
        return;
    // Through the store like any add: the number must still be free.
    try {
        if (!m_store.insertUnique(shownTable(), record, schema::directory::Number)) {
            MessageDialog::tell(QStringLiteral("לא ניתן להחזיר את הרשומה: המספר %1 כבר קיים ברשימה "
                                               "(נוסף מאז המחיקה). דבר לא נוסף.")
                                    .arg(record.at(schema::directory::Number)));
            fillList();
            return;
        }
    } catch (const StoreError& e) {
        MessageDialog::tell(storemessages::writeFailed(e));
        return;
    }
    fillListChoosing({-1, record.at(schema::directory::Number), true}); // back in its place, chosen
}

void DirectoryWindow::printList()
{
    if (m_filling || !listReadable() || refuseEmptyList())
        return;
    // The grid shows the rows the search leaves; the whole list has every row in its order.
    ReportTable whole = reportTableOf(*m_grid);
    if (!m_list->proxy()->filtering()) {
        PrinterChoiceDialog dlg(whole, this);
        dlg.exec();
        return;
    }
    ReportTable shown = whole;
    whole.rows = m_list->allTexts();
    const int total = int(whole.rows.size());
    PrinterChoiceDialog dlg(std::move(whole), this);
    dlg.offerShownRows(std::move(shown), total);
    dlg.exec();
}

void DirectoryWindow::exportWholeList()
{
    exportRows(m_list->allTexts());
}

void DirectoryWindow::exportShownRows()
{
    exportRows(m_list->shownTexts());
}

void DirectoryWindow::exportRows(const QList<QStringList>& rows)
{
    listexchange::exportList(this, shownTable(), rows);
}

void DirectoryWindow::importIntoList()
{
    if (listexchange::importList(this, m_store, shownTable())) {
        m_undoBar->withdraw();
        fillList();
    }
}

#include "phonebook/PhoneBookWindow.h"

#include "core/common/ShownRows.h"
#include "core/common/StoreMessages.h"
#include "phonebook/BookEntryDialog.h"
#include "printing/PrinterChoiceDialog.h"
#include "printing/StoreReports.h"
#include "store/Cursor.h"
#include "widgets/ListExchange.h"
#include "widgets/ListFollower.h"
#include "widgets/MessageDialog.h"
#include "widgets/Palette.h"
#include "widgets/Twips.h"
#include "widgets/UndoDeleteBar.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>
#include <algorithm>
#include <iterator>

namespace
{

constexpr int formWidth = 15105;
constexpr int formHeight = 7875;
constexpr schema::Table table = schema::Table::PhoneBook;
// The fields shown beside the list, in the order of their labels.
constexpr schema::phonebook::Field detailFields[] = {schema::phonebook::Phone1, schema::phonebook::Phone2,
                                                     schema::phonebook::Address, schema::phonebook::Email,
                                                     schema::phonebook::Note};

// Right-to-left placement: the distance of the control's right edge from the window's right edge.
QRect fromRight(int right, int top, int width, int height)
{
    return twips::fromRight(formWidth, right, top, width, height);
}

} // namespace

PhoneBookWindow::PhoneBookWindow(Store& store, QWidget* parent)
    : QWidget(parent), m_store(store),
      // The searched fields, in the order of the stored fields.
      m_searchIndex({listsearch::FieldKind::Text, listsearch::FieldKind::Number,
                     listsearch::FieldKind::Number, listsearch::FieldKind::Text, listsearch::FieldKind::Text,
                     listsearch::FieldKind::Text})
{
    setObjectName(QStringLiteral("frm13Book"));
    setLayoutDirection(Qt::RightToLeft);
    setGeometry(twips::rect(0, 0, formWidth, formHeight));
    // The window covers the guide behind it.
    setAutoFillBackground(true);
    setFont(arialFont(10));

    // The list of names, on the right.
    m_searchCaption = new QLabel(QStringLiteral("חיפוש שם"), this);
    m_searchCaption->setObjectName(QStringLiteral("Label1"));
    m_searchCaption->setGeometry(fromRight(240, 240, 4500, 300));
    m_searchCaption->setFont(arialFont(10, true));

    m_searchBox = new QLineEdit(this);
    m_searchBox->setObjectName(QStringLiteral("txtSerch"));
    m_searchBox->setGeometry(fromRight(240, 540, 4500, 375));
    m_searchBox->setMaxLength(20);
    m_searchBox->setAccessibleName(QStringLiteral("חיפוש שם"));

    m_listCaption = new QLabel(QStringLiteral("רשימת השמות"), this);
    m_listCaption->setObjectName(QStringLiteral("Label2"));
    m_listCaption->setGeometry(fromRight(240, 1080, 4500, 300));
    m_listCaption->setFont(arialFont(10, true));

    m_nameList = new QListWidget(this);
    m_nameList->setObjectName(QStringLiteral("List1"));
    m_nameList->setGeometry(fromRight(240, 1380, 4500, 6255));
    m_nameList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_nameList->setUniformItemSizes(true);
    m_nameList->setAccessibleName(QStringLiteral("רשימת השמות"));

    // How many names the search shows, at the left end of the list's caption line; over the
    // list, the note that nothing matched.
    m_shownCount = new QLabel(this);
    m_shownCount->setObjectName(QStringLiteral("lblShownCount"));
    m_shownCount->setGeometry(fromRight(2640, 1080, 2100, 300));
    m_shownCount->setAlignment(Qt::AlignLeft | Qt::AlignVCenter | Qt::AlignAbsolute);
    m_nothingFound = new QLabel(shownrows::nothingFoundInPhoneBook(), m_nameList->viewport());
    m_nothingFound->setObjectName(QStringLiteral("lblNothingFound"));
    m_nothingFound->setAlignment(Qt::AlignCenter);
    m_nothingFound->setWordWrap(true);
    m_nothingFound->setGeometry(0, 0, twips::toPx(4500) - 4, twips::toPx(900));
    m_nothingFound->hide();

    // The chosen entry's details, each value under its caption, inside a frame.
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Shape1"));
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(fromRight(5100, 240, 7200, 5580));

    static_assert(std::size(detailFields) == detailCount);
    static const char* const captions[detailCount] = {"טלפון 1", "טלפון 2", "כתובת", "דואר אלקטרוני", "הערה"};
    int top = 420;
    for (int i = 0; i < detailCount; ++i) {
        m_detailCaptions[i] = new QLabel(QString::fromUtf8(captions[i]), this);
        m_detailCaptions[i]->setObjectName(QStringLiteral("LblPr%1").arg(i));
        m_detailCaptions[i]->setGeometry(fromRight(5340, top, 6720, 300));
        m_detailCaptions[i]->setFont(arialFont(10, true));
        top += 300;

        const bool isNote = detailFields[i] == schema::phonebook::Note;
        const int height = isNote ? 3 * 420 : 420;
        m_detailValues[i] = new QLabel(this);
        m_detailValues[i]->setObjectName(QStringLiteral("lblLeft%1").arg(i));
        m_detailValues[i]->setGeometry(fromRight(5340, top, 6720, height));
        // Stored text is shown as it is, never read as markup.
        m_detailValues[i]->setTextFormat(Qt::PlainText);
        m_detailValues[i]->setFrameShape(QFrame::StyledPanel);
        palette::setBackground(m_detailValues[i], Qt::white);
        m_detailValues[i]->setMargin(2);
        if (isNote) {
            m_detailValues[i]->setWordWrap(true);
            m_detailValues[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        } else {
            m_detailValues[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        top += height + 180;
    }

    // The three buttons under the details.
    m_addButton = new QPushButton(QStringLiteral("הוספה"), this);
    m_addButton->setObjectName(QStringLiteral("cmdAddData"));
    m_addButton->setGeometry(fromRight(5100, 6060, 2160, 600));
    m_editButton = new QPushButton(QStringLiteral("עריכה"), this);
    m_editButton->setObjectName(QStringLiteral("cmdEditData"));
    m_editButton->setGeometry(fromRight(7620, 6060, 2160, 600));
    m_deleteButton = new QPushButton(QStringLiteral("מחיקה"), this);
    m_deleteButton->setObjectName(QStringLiteral("cmdDelData"));
    m_deleteButton->setGeometry(fromRight(10140, 6060, 2160, 600));
    // Import and export, one menu button beside them.
    m_exchangeButton = new QPushButton(QStringLiteral("ייבוא / ייצוא"), this);
    m_printButton = new QPushButton(QStringLiteral("הדפסה"), this);
    m_printButton->setObjectName(QStringLiteral("cmdPrint"));
    m_printButton->setGeometry(fromRight(12660, 5280, 2160, 600));
    connect(m_printButton, &QPushButton::clicked, this, &PhoneBookWindow::printBook);

    m_exchangeButton->setObjectName(QStringLiteral("cmdExchange"));
    m_exchangeButton->setGeometry(fromRight(12660, 6060, 2160, 600));
    auto* exchangeMenu = new QMenu(m_exchangeButton);
    // While the search hides entries, the menu offers the entries shown beside the whole book.
    m_exportShownAction = exchangeMenu->addAction(QString(), this, &PhoneBookWindow::exportShownEntries);
    m_exportShownAction->setObjectName(QStringLiteral("mnuExportShown"));
    m_exportAction = exchangeMenu->addAction(QStringLiteral("ייצוא..."), this, &PhoneBookWindow::exportBook);
    m_exportAction->setObjectName(QStringLiteral("mnuExport"));
    QAction* importAction =
        exchangeMenu->addAction(QStringLiteral("ייבוא..."), this, &PhoneBookWindow::importIntoBook);
    importAction->setObjectName(QStringLiteral("mnuImport"));
    m_exchangeButton->setMenu(exchangeMenu);

    // A picture on the left; it only decorates.
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setGeometry(fromRight(12660, 1800, 2100, 2700));
    QSvgRenderer drawing(QStringLiteral(":/phonebook/book.svg"));
    QPixmap pm(picture->size() * devicePixelRatioF());
    pm.setDevicePixelRatio(devicePixelRatioF());
    pm.fill(Qt::transparent);
    {
        QPainter painter(&pm);
        drawing.render(&painter, QRectF(QPointF(0, 0), QSizeF(picture->size())));
    }
    picture->setPixmap(pm);

    // After a delete: "בטל מחיקה" (and Ctrl+Z), under the picture.
    m_undoBar = new UndoDeleteBar(this);
    m_undoBar->setGeometry(fromRight(12660, 4560, 2160, 600));
    connect(m_undoBar, &UndoDeleteBar::undoRequested, this, &PhoneBookWindow::bringBackDeleted);

    connect(m_nameList, &QListWidget::itemSelectionChanged, this, &PhoneBookWindow::showChosenEntry);
    connect(m_searchBox, &QLineEdit::textChanged, this, &PhoneBookWindow::searchName);
    connect(m_addButton, &QPushButton::clicked, this, &PhoneBookWindow::addEntry);
    connect(m_editButton, &QPushButton::clicked, this, &PhoneBookWindow::editEntry);
    connect(m_deleteButton, &QPushButton::clicked, this, &PhoneBookWindow::deleteEntry);

    // Nothing is chosen until the list is filled.
    m_editButton->setEnabled(false);
    m_deleteButton->setEnabled(false);
    fillList();
    if (m_nameList->count() > 0)
        m_nameList->setCurrentRow(
            0); // Another desk's change to the shared phone book fills the list again, keeping the choice.
    new ListFollower(
        m_store, this, [] { return schema::Table::PhoneBook; }, [this] { fillList(); });
}

// Unloading releases the cursor.
PhoneBookWindow::~PhoneBookWindow() = default;

void PhoneBookWindow::clearDetails()
{
    for (QLabel* l : m_detailValues)
        l->clear();
}

void PhoneBookWindow::fillList()
{
    refill(chosenRecord());
}

bool PhoneBookWindow::refill(qint64 recordToChoose)
{
    if (!readEntries())
        return false;
    chooseRecord(recordToChoose);
    return true;
}

bool PhoneBookWindow::readEntries()
{
    std::unique_ptr<Cursor> cursor;
    QStringList names;
    try {
        cursor = std::make_unique<Cursor>(m_store, table);
        const int count = cursor->recordCount();
        names.reserve(count);
        for (int position = 0; position < count; ++position)
            names << cursor->fieldAt(position, schema::phonebook::Name);
    } catch (const StoreError& e) {
        // The entries of the last good fill stay on screen, and the next action fills again.
        m_fillFailed = true;
        MessageDialog::tell(storemessages::readFailed(e));
        return false;
    }
    m_fillFailed = false;
    m_cursor = std::move(cursor);
    m_listing.fill(names);
    m_searchIndex.clear();
    for (const BookEntry& e : m_listing.entries())
        m_searchIndex.append(m_cursor->recordAt(e.position));

    QStringList shown;
    shown.reserve(m_listing.size());
    for (const BookEntry& e : m_listing.entries())
        shown << e.name;
    // The list is redrawn once, when it is complete.
    m_nameList->setUpdatesEnabled(false);
    {
        const QSignalBlocker block(m_nameList);
        m_nameList->clear();
        m_nameList->addItems(shown);
        // Each entry carries the position its record had in this fill. The tag is not shown,
        // so the view need not hear of each one.
        const QSignalBlocker quiet(m_nameList->model());
        for (int i = 0; i < m_listing.size(); ++i)
            m_nameList->item(i)->setData(Qt::UserRole, m_listing.at(i).position);
    }
    // The search typed before applies to the entries read now.
    applySearch();
    m_nameList->setUpdatesEnabled(true);
    return true;
}

void PhoneBookWindow::applySearch()
{
    m_shown = m_searchIndex.matchingRows(m_query);
    for (int i = 0; i < m_nameList->count(); ++i) {
        const bool hide = std::size_t(i) >= m_shown.size() || !m_shown[std::size_t(i)];
        if (m_nameList->isRowHidden(i) != hide)
            m_nameList->setRowHidden(i, hide);
    }
    showSearchOutcome();
}

int PhoneBookWindow::shownCount() const
{
    return int(std::count(m_shown.begin(), m_shown.end(), char(1)));
}

void PhoneBookWindow::showSearchOutcome()
{
    const int shown = shownCount();
    const int total = m_nameList->count();
    const bool filtering = !m_query.matchesAll();
    m_shownCount->setText(shownrows::countText(shown, total));
    m_nothingFound->setVisible(filtering && shown == 0 && total > 0);
    m_exportShownAction->setVisible(filtering);
    m_exportShownAction->setText(shownrows::exportChoice(shownrows::shownChoice(shown)));
    m_exportAction->setText(filtering ? shownrows::exportChoice(shownrows::wholeChoice(total))
                                      : QStringLiteral("ייצוא..."));
}

QList<QStringList> PhoneBookWindow::shownRecords() const
{
    QList<QStringList> rows;
    if (!m_cursor)
        return rows;
    for (int i = 0; i < m_listing.size(); ++i) {
        if (std::size_t(i) < m_shown.size() && m_shown[std::size_t(i)])
            rows.append(m_cursor->recordAt(m_listing.at(i).position));
    }
    return rows;
}

bool PhoneBookWindow::ensureFilled()
{
    if (m_fillFailed)
        refill(chosenRecord());
    return !m_fillFailed;
}

int PhoneBookWindow::chosenPosition() const
{
    const QList<QListWidgetItem*> chosen = m_nameList->selectedItems();
    if (chosen.isEmpty())
        return -1;
    return chosen.first()->data(Qt::UserRole).toInt();
}

qint64 PhoneBookWindow::chosenRecord() const
{
    const int pos = chosenPosition();
    if (pos < 0 || !m_cursor)
        return -1;
    return m_cursor->identityAt(pos).rowid;
}

void PhoneBookWindow::chooseRecord(qint64 rowid)
{
    int row = -1;
    if (rowid >= 0 && m_cursor) {
        for (int i = 0; i < m_nameList->count() && row < 0; ++i) {
            if (m_cursor->identityAt(m_nameList->item(i)->data(Qt::UserRole).toInt()).rowid == rowid)
                row = i;
        }
    }
    if (row >= 0 && m_nameList->isRowHidden(row))
        row = -1; // the search hides it
    {
        const QSignalBlocker block(m_nameList);
        m_nameList->clearSelection();
        m_nameList->setCurrentRow(row);
    }
    if (row >= 0)
        m_nameList->scrollToItem(m_nameList->item(row));
    showChosenEntry();
}

void PhoneBookWindow::chooseAdded(const QStringList& values)
{
    // The new record: the last one holding what was written.
    const qint64 before = chosenRecord();
    if (!readEntries())
        return;
    qint64 added = before;
    for (int pos = m_cursor->recordCount() - 1; pos >= 0; --pos) {
        if (m_cursor->recordAt(pos) == values) {
            added = m_cursor->identityAt(pos).rowid;
            break;
        }
    }
    chooseRecord(added);
}

void PhoneBookWindow::bringBackDeleted(const QStringList& record)
{
    try {
        m_store.insert(table, record);
    } catch (const StoreError& e) {
        MessageDialog::tell(storemessages::writeFailed(e));
        return;
    }
    chooseAdded(record); // back in its place in the list, chosen
}

void PhoneBookWindow::showChosenEntry()
{
    const int pos = chosenPosition();
    m_editButton->setEnabled(pos >= 0);
    m_deleteButton->setEnabled(pos >= 0);
    if (pos < 0 || !m_cursor || pos >= m_cursor->recordCount()) {
        clearDetails();
        return;
    }
    for (int i = 0; i < detailCount; ++i)
        m_detailValues[i]->setText(m_cursor->fieldAt(pos, detailFields[i]));
}

void PhoneBookWindow::searchName()
{
    listsearch::Query query(m_searchBox->text());
    if (query.text() == m_query.text() && query.digits() == m_query.digits())
        return; // the same entries as before
    m_query = std::move(query);
    applySearch();
    // The first entry shown is the one chosen, whose details show; with none, none is.
    const auto first = std::find(m_shown.begin(), m_shown.end(), char(1));
    const int row = first == m_shown.end() ? -1 : int(first - m_shown.begin());
    {
        const QSignalBlocker block(m_nameList);
        m_nameList->clearSelection();
        m_nameList->setCurrentRow(row);
    }
    if (row >= 0)
        m_nameList->scrollToItem(m_nameList->item(row), QAbstractItemView::PositionAtTop);
    showChosenEntry();
}

void PhoneBookWindow::addEntry()
{
    if (!ensureFilled())
        return;
    BookEntryDialog dialog(m_store, this);
    followDialog(dialog);
}

void PhoneBookWindow::editEntry()
{
    if (!ensureFilled())
        return;
    const int pos = chosenPosition();
    if (pos < 0)
        return;
    // The dialog edits the record only while it is still the one this entry stands for.
    BookEntryDialog dialog(m_store, pos, m_cursor ? m_cursor->identityAt(pos) : RecordIdentity(), this);
    followDialog(dialog);
}

void PhoneBookWindow::followDialog(BookEntryDialog& dialog)
{
    switch (dialog.run()) {
    case BookEntryDialog::Outcome::NotOpened:
    case BookEntryDialog::Outcome::Cancelled:
        // Nothing was written: the choice and its details stay.
        return;
    case BookEntryDialog::Outcome::Saved:
        m_undoBar->withdraw();
        if (dialog.position() < 0) {
            chooseAdded(dialog.savedValues());
            return;
        }
        fillList();
        return;
    case BookEntryDialog::Outcome::ListChanged:
        fillList();
        return;
    }
}

void PhoneBookWindow::deleteEntry()
{
    if (!ensureFilled())
        return;
    const int pos = chosenPosition();
    if (pos < 0 || !m_cursor)
        return;
    const int row = m_nameList->currentRow();
    // The question names the entry, so that the user confirms the one meant.
    const QString question = QStringLiteral("נתון זה ימחק. האם להמשיך?") + QLatin1Char('\n') +
                             m_nameList->selectedItems().first()->text();
    // The entry asked about, as the list shows it now: the list may be filled again while the
    // question is open or right after it, and its positions then name other entries.
    const RecordIdentity asked = m_cursor->identityAt(pos);
    if (MessageDialog::ask(question) != MessageDialog::Answer::Ok || !asked.isValid())
        return;
    try {
        // Nothing is deleted when that entry changed or went meanwhile.
        m_store.remove(schema::Table::PhoneBook, asked);
        // Every field as stored, for the offer to bring it back.
        m_undoBar->offer(asked.values.value(schema::phonebook::Name), asked.values);
    } catch (const RecordChangedError& e) {
        // Another program changed or removed this entry since the fill: nothing was deleted.
        MessageDialog::tell(storemessages::textFor(e));
    } catch (const StoreError& e) {
        // The store refused the delete; the list still shows what is in the file.
        MessageDialog::tell(storemessages::writeFailed(e));
        return;
    }
    fillList();
    // The deleted entry is gone; the list stays where it was.
    if (chosenPosition() < 0 && m_nameList->count() > 0)
        m_nameList->scrollToItem(m_nameList->item(std::min(row, m_nameList->count() - 1)));
}

void PhoneBookWindow::exportBook()
{
    QList<QStringList> rows;
    if (m_cursor) {
        rows.reserve(m_listing.size());
        for (const BookEntry& entry : m_listing.entries())
            rows.append(m_cursor->recordAt(entry.position));
    }
    listexchange::exportList(this, table, rows);
}

void PhoneBookWindow::exportShownEntries()
{
    listexchange::exportList(this, table, shownRecords());
}

void PhoneBookWindow::importIntoBook()
{
    if (listexchange::importList(this, m_store, table)) {
        m_undoBar->withdraw();
        fillList();
    }
}

void PhoneBookWindow::printBook()
{
    const ReportTable whole = storereports::phoneBookTable(m_store);
    PrinterChoiceDialog dlg(whole, this);
    if (!m_query.matchesAll())
        dlg.offerShownRows(storereports::phoneBookTable(shownRecords()), int(whole.rows.size()));
    dlg.exec();
}

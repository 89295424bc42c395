#include "phonebook/PhoneBookWindow.h"

#include "core/common/StoreMessages.h"
#include "phonebook/BookEntryDialog.h"
#include "printing/PrinterChoiceDialog.h"
#include "printing/StoreReports.h"
#include "store/Cursor.h"
#include "widgets/ListExchange.h"
#include "widgets/ListFollower.h"
#include "widgets/ListKeys.h"
#include "widgets/MessageDialog.h"
#include "widgets/Palette.h"
#include "widgets/Twips.h"
#include "widgets/ValueDirection.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>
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

PhoneBookWindow::PhoneBookWindow(Store& store, QWidget* parent) : QWidget(parent), m_store(store)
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
    QAction* exportAction =
        exchangeMenu->addAction(QStringLiteral("ייצוא..."), this, &PhoneBookWindow::exportBook);
    exportAction->setObjectName(QStringLiteral("mnuExport"));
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

    connect(m_nameList, &QListWidget::itemSelectionChanged, this, &PhoneBookWindow::showChosenEntry);
    connect(m_searchBox, &QLineEdit::textChanged, this, &PhoneBookWindow::searchName);
    connect(m_addButton, &QPushButton::clicked, this, &PhoneBookWindow::addEntry);
    connect(m_editButton, &QPushButton::clicked, this, &PhoneBookWindow::editEntry);
    connect(m_deleteButton, &QPushButton::clicked, this, &PhoneBookWindow::deleteEntry);
    listkeys::connect(
        m_nameList, [this] { editEntry(); }, [this] { deleteEntry(); });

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
    m_nameList->setUpdatesEnabled(true);
    return true;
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
    {
        const QSignalBlocker block(m_nameList);
        m_nameList->clearSelection();
        m_nameList->setCurrentRow(row);
    }
    if (row >= 0)
        m_nameList->scrollToItem(m_nameList->item(row));
    showChosenEntry();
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
        valuedirection::setLabelValue(m_detailValues[i], m_cursor->fieldAt(pos, detailFields[i]));
}

void PhoneBookWindow::searchName()
{
    if (m_nameList->count() == 0 || m_searchBox->text().isEmpty())
        return;
    // The entry the list scrolls to is the one chosen; when no name matches, none is.
    const int row = m_listing.findPrefix(m_searchBox->text());
    if (row >= 0) {
        m_nameList->setCurrentRow(row);
        m_nameList->scrollToItem(m_nameList->item(row));
    } else {
        m_nameList->clearSelection();
        m_nameList->setCurrentRow(-1);
    }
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
        if (dialog.position() < 0) {
            // The new record: the last one holding what was written.
            const qint64 before = chosenRecord();
            if (!readEntries())
                return;
            qint64 added = before;
            for (int pos = m_cursor->recordCount() - 1; pos >= 0; --pos) {
                if (m_cursor->recordAt(pos) == dialog.savedValues()) {
                    added = m_cursor->identityAt(pos).rowid;
                    break;
                }
            }
            chooseRecord(added);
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
    if (MessageDialog::ask(question) != MessageDialog::Answer::Ok)
        return;
    try {
        m_cursor->moveTo(pos);
        m_cursor->deleteCurrent();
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

void PhoneBookWindow::importIntoBook()
{
    if (listexchange::importList(this, m_store, table))
        fillList();
}

void PhoneBookWindow::printBook()
{
    PrinterChoiceDialog dlg(storereports::phoneBookTable(m_store), this);
    dlg.exec();
}

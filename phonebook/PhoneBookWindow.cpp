#include "phonebook/PhoneBookWindow.h"

#include "core/common/ShownRows.h"
#include "core/common/StoreMessages.h"
#include "phonebook/BookEntryDialog.h"
#include "printing/PrinterChoiceDialog.h"
#include "printing/StoreReports.h"
#include "store/Cursor.h"
#include "widgets/ListExchange.h"
#include "widgets/ListKeys.h"
#include "widgets/MessageDialog.h"
#include "widgets/Palette.h"
#include "widgets/SearchOutcome.h"
#include "widgets/Twips.h"
#include "widgets/UndoDeleteBar.h"
#include "widgets/ValueDirection.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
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

namespace field = schema::phonebook;

// The list shows the names; the other columns are the book's columns in print.
QList<ListColumn> bookColumns()
{
    constexpr Qt::Alignment mirroredLeft = Qt::AlignRight | Qt::AlignVCenter;
    return {{field::Name, QStringLiteral("שם"), mirroredLeft, mirroredLeft, false, ListOrder::Alphabet},
            {field::Phone1, QStringLiteral("טלפון 1"), Qt::AlignCenter},
            {field::Phone2, QStringLiteral("טלפון 2"), Qt::AlignCenter},
            {field::Email, QStringLiteral("דואר אלקטרוני")}};
}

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

    // The names in alphabetical order; a record is known again by its row number alone. The
    // search looks in every field.
    using listsearch::FieldKind;
    m_list = new RecordList(m_store, table, bookColumns(), 0, -1,
                            {{field::Name, FieldKind::Text},
                             {field::Phone1, FieldKind::Number},
                             {field::Phone2, FieldKind::Number},
                             {field::Address, FieldKind::Text},
                             {field::Email, FieldKind::Text},
                             {field::Note, FieldKind::Text}},
                            this);
    m_nameList = new QListView(this);
    m_nameList->setObjectName(QStringLiteral("List1"));
    m_nameList->setGeometry(fromRight(240, 1380, 4500, 6255));
    m_nameList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_nameList->setUniformItemSizes(true);
    m_nameList->setAccessibleName(QStringLiteral("רשימת השמות"));
    m_nameList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->model()->setFont(m_nameList->font());
    m_list->showIn(m_nameList, 0);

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

    connect(m_nameList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PhoneBookWindow::showChosenEntry);
    connect(m_searchBox, &QLineEdit::textChanged, this, &PhoneBookWindow::searchName);
    connect(m_addButton, &QPushButton::clicked, this, &PhoneBookWindow::addEntry);
    connect(m_editButton, &QPushButton::clicked, this, &PhoneBookWindow::editEntry);
    connect(m_deleteButton, &QPushButton::clicked, this, &PhoneBookWindow::deleteEntry);
    listkeys::connect(
        m_nameList, [this] { editEntry(); }, [this] { deleteEntry(); });

    // A store that may only be read: nothing is offered that it would refuse.
    if (m_store.deniesWrites()) {
        for (QWidget* control : {m_addButton, m_editButton, m_deleteButton})
            control->setToolTip(storemessages::readOnlyNotice());
        m_addButton->setEnabled(false);
        importAction->setEnabled(false);
    }
    // Nothing is chosen until the list is filled.
    m_editButton->setEnabled(false);
    m_deleteButton->setEnabled(false);
    new SearchOutcome(m_list->proxy(), m_shownCount, m_nothingFound, m_exportShownAction, m_exportAction);
    fillList();
    m_list->chooseRow(0);
    // Another desk's change to the shared phone book fills the list again, keeping the choice.
    connect(m_list, &RecordList::changedElsewhere, this, &PhoneBookWindow::fillList);
}

// Unloading releases the list's cursor.
PhoneBookWindow::~PhoneBookWindow() = default;

void PhoneBookWindow::clearDetails()
{
    for (QLabel* l : m_detailValues)
        l->clear();
}

void PhoneBookWindow::fillList()
{
    refill(m_list->chosenRecord());
}

bool PhoneBookWindow::refill(const RecordList::RecordKey& recordToChoose)
{
    if (!m_list->fill(recordToChoose)) {
        // The entries of the last good fill stay on screen, and the next action fills again.
        m_fillFailed = true;
        MessageDialog::tell(m_list->failure());
        return false;
    }
    m_fillFailed = false;
    showChosenEntry();
    return true;
}

bool PhoneBookWindow::ensureFilled()
{
    if (m_fillFailed)
        fillList();
    return !m_fillFailed;
}

int PhoneBookWindow::chosenPosition() const
{
    return m_list->chosenPosition();
}

void PhoneBookWindow::chooseAdded(const QStringList& values)
{
    // The new record: the last one holding what was written.
    if (!refill(m_list->chosenRecord()))
        return;
    const Cursor& cursor = *m_list->cursor();
    for (int pos = cursor.recordCount() - 1; pos >= 0; --pos) {
        if (cursor.recordAt(pos) == values) {
            m_list->chooseRecord({cursor.rowidAt(pos), QString(), false});
            break;
        }
    }
    showChosenEntry();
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
    m_editButton->setEnabled(pos >= 0 && !m_store.deniesWrites());
    m_deleteButton->setEnabled(pos >= 0 && !m_store.deniesWrites());
    const Cursor* cursor = m_list->cursor();
    if (pos < 0 || !cursor || pos >= cursor->recordCount()) {
        clearDetails();
        return;
    }
    for (int i = 0; i < detailCount; ++i)
        valuedirection::setLabelValue(m_detailValues[i], cursor->fieldAt(pos, detailFields[i]));
}

void PhoneBookWindow::searchName()
{
    if (!m_list->proxy()->setFilterText(m_searchBox->text()))
        return; // the same entries as before
    // The first entry shown is the one chosen, whose details show; with none, none is.
    if (m_list->size() > 0) {
        m_list->chooseRow(0);
        m_nameList->scrollTo(m_list->proxy()->index(0, 0), QAbstractItemView::PositionAtTop);
    } else {
        m_list->clearChoice();
    }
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
    const Cursor* cursor = m_list->cursor();
    BookEntryDialog dialog(m_store, pos, cursor ? cursor->identityAt(pos) : RecordIdentity(), this);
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
    if (pos < 0 || !m_list->cursor())
        return;
    const int row = m_list->chosenRow();
    // The question names the entry, so that the user confirms the one meant.
    const QString question =
        QStringLiteral("נתון זה ימחק. האם להמשיך?") + QLatin1Char('\n') + m_list->textAt(row, 0);
    // The entry asked about, as the list shows it now: the list may be filled again while the
    // question is open or right after it, and its positions then name other entries.
    const RecordIdentity asked = m_list->cursor()->identityAt(pos);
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
    if (chosenPosition() < 0 && m_list->size() > 0)
        m_nameList->scrollTo(m_list->proxy()->index(std::min(row, m_list->size() - 1), 0));
}

void PhoneBookWindow::exportBook()
{
    listexchange::exportList(this, table, m_list->allRecords());
}

void PhoneBookWindow::exportShownEntries()
{
    listexchange::exportList(this, table, m_list->shownRecords());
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
    if (m_list->proxy()->filtering())
        dlg.offerShownRows(storereports::phoneBookTable(m_list->shownRecords()), int(whole.rows.size()));
    dlg.exec();
}

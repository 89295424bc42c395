/*
 * Builds the phone book window and keeps its list of names in step with the PhoneBook table.
 * Fill_listB reads every record's first field through a fresh Cursor, hands the names to
 * m_listing, and tags each list row with its record's position in that read. chosenPosition turns
 * the selected row back into that position, which List1_Click, the edit and delete buttons and
 * frm14AddP (through cursor()) use to reach the record. The cursor from the latest fill is kept
 * until the next one, so a tag only means something against it. After each delete the list is
 * filled again and nothing stays chosen.
 */
#include "phonebook/frm13Book.h"

#include "core/common/StoreMessages.h"
#include "phonebook/frm14AddP.h"
#include "store/Cursor.h"
#include "widgets/Globals.h"
#include "widgets/MessageDialog.h"
#include "widgets/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>

namespace
{

// The window's size in twips; fromRight mirrors every x position against formWidth, so all
// placements depend on it.
constexpr int formWidth = 15105;
constexpr int formHeight = 7875;
constexpr schema::Table table = schema::Table::PhoneBook;

// Right-to-left placement: the distance of the control's right edge from the window's right edge.
QRect fromRight(int right, int top, int width, int height)
{
    // Worked: fromRight(240, 240, 4500, 300) gives a left edge of 15105 - 240 - 4500 = 10365
    // twips, so the control's right edge sits 240 twips in from the window's right edge.
    return twips::rect(formWidth - right - width, top, width, height);
}

} // namespace

frm13Book::frm13Book(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm13Book"));
    // Children take right-to-left for their text and scroll bars, but Qt does not mirror fixed
    // geometries, which is why fromRight computes them.
    setLayoutDirection(Qt::RightToLeft);
    setGeometry(twips::rect(0, 0, formWidth, formHeight));
    // The window covers the guide behind it.
    setAutoFillBackground(true);
    setFont(arialFont(10));

    // The list of names, on the right.
    Label1 = new QLabel(QStringLiteral("חיפוש שם"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(fromRight(240, 240, 4500, 300));
    Label1->setFont(arialFont(10, true));

    txtSerch = new QLineEdit(this);
    txtSerch->setObjectName(QStringLiteral("txtSerch"));
    txtSerch->setGeometry(fromRight(240, 540, 4500, 375));
    txtSerch->setMaxLength(20);
    txtSerch->setAccessibleName(QStringLiteral("חיפוש שם"));

    Label2 = new QLabel(QStringLiteral("רשימת השמות"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(fromRight(240, 1080, 4500, 300));
    Label2->setFont(arialFont(10, true));

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(fromRight(240, 1380, 4500, 6255));
    // One entry at a time: chosenPosition reads only the first selected item.
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setUniformItemSizes(true);
    List1->setAccessibleName(QStringLiteral("רשימת השמות"));

    // The chosen entry's details, each value under its caption, inside a frame.
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Shape1"));
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(fromRight(5100, 240, 7200, 5580));

    // Each caption is 300 twips tall, its value 420 (the note 3 * 420 = 1260), then a 180 twip
    // gap. Worked: the first caption is at 420, its value at 720, and the second caption at 720 +
    // 420 + 180 = 1320.
    static const char* const captions[5] = {"טלפון 1", "טלפון 2", "כתובת", "דואר אלקטרוני", "הערה"};
    int top = 420;
    for (int i = 0; i < 5; ++i) {
        LblPr[i] = new QLabel(QString::fromUtf8(captions[i]), this);
        LblPr[i]->setObjectName(QStringLiteral("LblPr%1").arg(i));
        LblPr[i]->setGeometry(fromRight(5340, top, 6720, 300));
        LblPr[i]->setFont(arialFont(10, true));
        top += 300;

        const int height = i == 4 ? 3 * 420 : 420;
        lblLeft[i] = new QLabel(this);
        lblLeft[i]->setObjectName(QStringLiteral("lblLeft%1").arg(i));
        lblLeft[i]->setGeometry(fromRight(5340, top, 6720, height));
        // Stored text is shown as it is, never read as markup.
        lblLeft[i]->setTextFormat(Qt::PlainText);
        lblLeft[i]->setFrameShape(QFrame::StyledPanel);
        lblLeft[i]->setAutoFillBackground(true);
        QPalette p = lblLeft[i]->palette();
        p.setColor(QPalette::Window, Qt::white);
        lblLeft[i]->setPalette(p);
        lblLeft[i]->setMargin(2);
        if (i == 4) {
            lblLeft[i]->setWordWrap(true);
            lblLeft[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        } else {
            lblLeft[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        top += height + 180;
    }

    // The three buttons under the details.
    cmdAddData = new QPushButton(QStringLiteral("הוספה"), this);
    cmdAddData->setObjectName(QStringLiteral("cmdAddData"));
    cmdAddData->setGeometry(fromRight(5100, 6060, 2160, 600));
    cmdEditData = new QPushButton(QStringLiteral("עריכה"), this);
    cmdEditData->setObjectName(QStringLiteral("cmdEditData"));
    cmdEditData->setGeometry(fromRight(7620, 6060, 2160, 600));
    cmdDelData = new QPushButton(QStringLiteral("מחיקה"), this);
    cmdDelData->setObjectName(QStringLiteral("cmdDelData"));
    cmdDelData->setGeometry(fromRight(10140, 6060, 2160, 600));

    // A picture on the left; it only decorates.
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setGeometry(fromRight(12660, 1800, 2100, 2700));
    QSvgRenderer drawing(QStringLiteral(":/phonebook/book.svg"));
    // The pixmap is sized in device pixels and tagged with the ratio, so the drawing stays sharp
    // on high-density screens.
    QPixmap pm(picture->size() * devicePixelRatioF());
    pm.setDevicePixelRatio(devicePixelRatioF());
    pm.fill(Qt::transparent);
    {
        // The painter lives in its own block so it has finished with the pixmap before setPixmap
        // takes it.
        QPainter painter(&pm);
        drawing.render(&painter, QRectF(QPointF(0, 0), QSizeF(picture->size())));
    }
    picture->setPixmap(pm);

    // Any selection change, by mouse, keys or setCurrentRow, shows the chosen entry's details.
    connect(List1, &QListWidget::itemSelectionChanged, this, &frm13Book::List1_Click);
    connect(txtSerch, &QLineEdit::textChanged, this, &frm13Book::txtSerch_Change);
    connect(cmdAddData, &QPushButton::clicked, this, &frm13Book::cmdAddData_Click);
    connect(cmdEditData, &QPushButton::clicked, this, &frm13Book::cmdEditData_Click);
    connect(cmdDelData, &QPushButton::clicked, this, &frm13Book::cmdDelData_Click);

    // Fill_listB chooses nothing and blocks signals while it works; choosing row 0 afterwards,
    // with signals live, makes List1_Click show the first entry. An empty book leaves the details
    // blank.
    Fill_listB();
    if (List1->count() > 0)
        List1->setCurrentRow(0);
}

// Unloading releases the cursor.
frm13Book::~frm13Book() = default;

void frm13Book::clearDetails()
{
    for (QLabel* l : lblLeft)
        l->clear();
}

void frm13Book::Fill_listB()
{
    clearDetails();
    // The list is redrawn once, when it is complete.
    List1->setUpdatesEnabled(false);
    {
        // While the list is rebuilt and deselected, List1_Click must not run against a cursor that
        // is being replaced.
        const QSignalBlocker block(List1);
        fillList();
        // Deselecting inside the blocker does not clear the details; that was already done by
        // clearDetails above.
        List1->setCurrentRow(-1);
        List1->clearSelection();
    }
    List1->setUpdatesEnabled(true);
}

void frm13Book::fillList()
{
    // The previous list, listing and cursor are dropped first, so a failed read leaves nothing of
    // the old fill behind.
    List1->clear();
    m_listing.clear();
    m_cursor.reset();
    try {
        if (!gDB)
            throw StoreError(QStringLiteral("The store is not open."));
        m_cursor = std::make_unique<Cursor>(*gDB, table);
        // An empty table keeps the new cursor but leaves the list empty; the tagging below is
        // skipped.
        if (m_cursor->recordCount() == 0)
            return;
        m_cursor->moveFirst();
        const int count = m_cursor->recordCount();
        QStringList names;
        names.reserve(count);
        // Walks count records from the first; field 0 is the name.
        for (int j = 0; j < count; ++j) {
            names << m_cursor->field(0);
            m_cursor->moveNext();
        }
        // m_listing sets the order; the rows below are added in its entries' order, so a list row
        // index is also an index into m_listing, which txtSerch_Change relies on.
        m_listing.fill(names);
    } catch (const StoreError& e) {
        // With no cursor and an empty listing, List1_Click and the buttons find no position to act
        // on.
        m_cursor.reset();
        m_listing.clear();
        MessageDialog::tell(e.text());
        return;
    }

    QStringList shown;
    shown.reserve(m_listing.size());
    for (const BookEntry& e : m_listing.entries())
        shown << e.name;
    List1->addItems(shown);
    // Each entry carries the position its record had in this fill. The tag is not shown,
    // so the view need not hear of each one.
    const QSignalBlocker quiet(List1->model());
    for (int i = 0; i < m_listing.size(); ++i)
        List1->item(i)->setData(Qt::UserRole, m_listing.at(i).position);
}

int frm13Book::chosenPosition() const
{
    const QList<QListWidgetItem*> chosen = List1->selectedItems();
    if (chosen.isEmpty())
        return -1;
    return chosen.first()->data(Qt::UserRole).toInt();
}

void frm13Book::List1_Click()
{
    const int pos = chosenPosition();
    // Nothing chosen, no cursor (the latest fill failed) or an empty table all leave the details
    // blank.
    if (pos < 0 || !m_cursor || m_cursor->recordCount() == 0) {
        clearDetails();
        return;
    }
    try {
        // The record is reached by its position counted from the first record: a tag of 3 is the
        // fourth record.
        m_cursor->moveFirst();
        m_cursor->move(pos);
        // Fields 1 to 5 go to lblLeft 0 to 4; field 0, the name, is already shown in the list.
        for (int i = 0; i < 5; ++i)
            lblLeft[i]->setText(m_cursor->field(i + 1));
    } catch (const StoreError& e) {
        clearDetails();
        MessageDialog::tell(e.text());
    }
}

void frm13Book::txtSerch_Change()
{
    if (List1->count() == 0)
        return;
    // The row found in m_listing is also the list row; a negative row leaves the current choice as
    // it is.
    const int row = m_listing.findPrefix(txtSerch->text());
    if (row >= 0)
        List1->setCurrentRow(row);
}

void frm13Book::cmdAddData_Click()
{
    // frm14AddP reads gSelBookId while it is constructed, so it must be set first; -1 asks it to
    // add. Passing this lets the dialog compare cursors and fill this list again.
    gSelBookId = -1;
    frm14AddP dlg(this, this);
    dlg.exec();
}

void frm13Book::cmdEditData_Click()
{
    const int pos = chosenPosition();
    if (pos < 0)
        return;
    // The position from the latest fill; frm14AddP checks the record there is still the one this
    // row stood for.
    gSelBookId = pos;
    frm14AddP dlg(this, this);
    dlg.exec();
}

void frm13Book::cmdDelData_Click()
{
    const int pos = chosenPosition();
    if (pos < 0 || !m_cursor)
        return;
    // Any answer other than Ok leaves the book untouched.
    if (MessageDialog::ask(QStringLiteral("נתון זה ימחק. האם להמשיך?")) != MessageDialog::Answer::Ok)
        return;
    try {
        m_cursor->moveFirst();
        m_cursor->move(pos);
        m_cursor->deleteCurrent();
    } catch (const RecordChangedError& e) {
        // Another program changed or removed this entry since the fill: nothing was deleted.
        MessageDialog::tell(storemessages::textFor(e));
    } catch (const StoreError& e) {
        // The store refused the delete; the list still shows what is in the file.
        MessageDialog::tell(e.text());
        // No refill here: the list still matches the table.
        return;
    }
    // Reached after a delete or a changed-record error; a new fill makes the tags match the table
    // again.
    Fill_listB();
}

/*
 * A printer-choice dialog that prints a FlexGrid as a directory report. Form_Load fills the list
 * from the installed printers and selects the current one. OK, a double click and a plain Space in
 * the list all lead to startPrinting. startPrinting makes the chosen name the program's current
 * printer, runs Print_List, and then accepts the dialog. m_printing and the disabled controls keep
 * a second job from starting while one is being laid out.
 */
#include "printing/frm21PrintFile.h"

#include "printing/DirectoryReport.h"
#include "printing/Printers.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageDialog.h"
#include "widgets/PictureButton.h"
#include "widgets/Twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>

frm21PrintFile::frm21PrintFile(FlexGrid* source, QWidget* parent) : QDialog(parent), m_source(source)
{
    setWindowTitle(QStringLiteral("CHOOSE PRINTER"));
    setLayoutDirection(Qt::RightToLeft);
    // Sizes and positions are given in twips and turned into pixels by the twips helpers.
    setFixedSize(twips::size(4560, 3600));

    Label1 = new QLabel(QStringLiteral("רשימת המדפסות שלי"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twips::rect(240, 120, 4080, 360));
    Label1->setFont(arialFont(12, true));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter | Qt::AlignAbsolute);

    lstPrinter = new QListWidget(this);
    lstPrinter->setObjectName(QStringLiteral("lstPrinter"));
    lstPrinter->setGeometry(twips::rect(240, 540, 4080, 1980));
    lstPrinter->setFont(arialFont(10));
    lstPrinter->setAccessibleName(Label1->text());
    Label1->setBuddy(lstPrinter);
    // The filter lets a plain Space in the list start printing (see eventFilter).
    lstPrinter->installEventFilter(this);
    connect(lstPrinter, &QListWidget::itemDoubleClicked, this, &frm21PrintFile::lstPrinter_DblClick);

    cmdOK = new PictureButton(QStringLiteral(":/buttons/ok.svg"), QStringLiteral("הדפס"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twips::rect(2520, 2700, 1800, 600));
    cmdOK->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &frm21PrintFile::cmdOK_Click);

    cmdCancel = new PictureButton(QStringLiteral(":/buttons/cancel.svg"), QStringLiteral("בטל הדפסה"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("בטל הדפסה"));
    cmdCancel->setGeometry(twips::rect(240, 2700, 1800, 600));
    cmdCancel->setAutoDefault(false);
    connect(cmdCancel, &QPushButton::clicked, this, &frm21PrintFile::cmdCancel_Click);

    setTabOrder(lstPrinter, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    // Form_Load runs after the list exists, because it fills lstPrinter.
    Form_Load();
    lstPrinter->setFocus();
}

void frm21PrintFile::Form_Load()
{
    lstPrinter->clear();
    const QString current = printers::current();
    int chosen = -1;
    const QStringList names = printers::installed();
    for (int i = 0; i < names.size(); ++i) {
        lstPrinter->addItem(names.at(i));
        if (names.at(i) == current)
            chosen = i; // the last entry of that name
    }
    // A current printer that is not installed falls back to the first row. With no printers,
    // chosen stays -1, no row is selected, and startPrinting finds no item and does nothing.
    if (chosen < 0 && lstPrinter->count() > 0)
        chosen = 0;
    lstPrinter->setCurrentRow(chosen);
}

bool frm21PrintFile::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lstPrinter && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only Space with no modifier is taken; returning true keeps the list from also handling
        // it. Other keys and combinations reach the list as usual.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            startPrinting();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frm21PrintFile::lstPrinter_DblClick(QListWidgetItem* item)
{
    if (item)
        startPrinting();
}

void frm21PrintFile::startPrinting()
{
    // A job already being laid out makes any further start a no-op.
    if (m_printing)
        return;
    QListWidgetItem* item = lstPrinter->currentItem();
    if (!item)
        return;
    // The chosen printer is taken by its name, so that the entry the user saw is the one used.
    printers::setCurrent(item->text());
    Print_List();
    QApplication::processEvents();
    accept();
}

bool frm21PrintFile::Print_List()
{
    if (!m_source)
        return false;
    m_printing = true;
    // The user may not start another job or change the list while this one is laid out.
    lstPrinter->setEnabled(false);
    cmdOK->setEnabled(false);
    cmdCancel->setEnabled(false);

    QList<int> widths;
    // The grid's own column widths in twips are used, so the printed columns match the on-screen
    // proportions.
    for (int c = 0; c < m_source->cols(); ++c)
        widths.append(m_source->colWidthTwips(c));
    const ReportTable table =
        ReportTable::fromModel(*m_source->gridModel(), widths, m_source->layoutDirection());

    QString error;
    bool ok = false;
    {
        std::unique_ptr<QPagedPaintDevice> device = printers::openDevice(printers::current());
        ok = printDirectoryReport(*device, table, &error);
    }

    lstPrinter->setEnabled(true);
    cmdOK->setEnabled(true);
    cmdCancel->setEnabled(true);
    m_printing = false;
    // The failure is reported only after the controls are back and m_printing is cleared.
    if (!ok)
        MessageDialog::tell(QStringLiteral("ההדפסה נכשלה"));
    return ok;
}

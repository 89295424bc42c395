/*
 * Runs the printer choice. listPrinters fills the list from printers::installed with the current
 * printer selected. OK, a double click, the space bar and the preview's print button all end in
 * printReportOn, which prints m_document on the named printer; the printer is made current only
 * when the job succeeded. m_document is what every output uses: it starts as the whole document
 * and, after offerShownRows, follows the radio buttons between that and the shown rows. setBusy
 * disables the controls and sets m_printing, which the interactive entry points check before
 * starting anything.
 */
#include "printing/PrinterChoiceDialog.h"

#include "core/common/ShownRows.h"
#include "printing/PrintDocument.h"
#include "printing/PrintPreviewDialog.h"
#include "printing/Printers.h"
#include "widgets/MessageDialog.h"
#include "widgets/PictureButton.h"
#include "widgets/Twips.h"

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

PrinterChoiceDialog::PrinterChoiceDialog(ReportTable report, QWidget* parent)
    : PrinterChoiceDialog(std::make_shared<TableDocument>(std::move(report)), parent)
{
}

PrinterChoiceDialog::PrinterChoiceDialog(std::shared_ptr<PrintDocument> document, QWidget* parent)
    : QDialog(parent), m_document(std::move(document)), m_wholeDocument(m_document)
{
    setObjectName(QStringLiteral("frm21PrintFile"));
    setWindowTitle(QStringLiteral("CHOOSE PRINTER"));
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(twips::size(4560, 4320));

    m_listCaption = new QLabel(QStringLiteral("רשימת המדפסות שלי"), this);
    m_listCaption->setObjectName(QStringLiteral("Label1"));
    m_listCaption->setGeometry(twips::rect(240, 120, 4080, 360));
    m_listCaption->setFont(arialFont(12, true));
    m_listCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter | Qt::AlignAbsolute);

    m_printerList = new QListWidget(this);
    m_printerList->setObjectName(QStringLiteral("lstPrinter"));
    m_printerList->setGeometry(twips::rect(240, 540, 4080, 1980));
    m_printerList->setFont(arialFont(10));
    m_printerList->setAccessibleName(m_listCaption->text());
    m_listCaption->setBuddy(m_printerList);
    // The filter turns the space bar in the list into printing; see eventFilter.
    m_printerList->installEventFilter(this);
    connect(m_printerList, &QListWidget::itemDoubleClicked, this,
            &PrinterChoiceDialog::printOnDoubleClickedPrinter);

    m_okButton = new PictureButton(QStringLiteral(":/buttons/ok.svg"), QStringLiteral("הדפס"), this);
    m_okButton->setObjectName(QStringLiteral("cmdOK"));
    m_okButton->setGeometry(twips::rect(2520, 2700, 1800, 600));
    m_okButton->setAutoDefault(false);
    connect(m_okButton, &QPushButton::clicked, this, &PrinterChoiceDialog::printOnChosenPrinter);

    m_cancelButton =
        new PictureButton(QStringLiteral(":/buttons/cancel.svg"), QStringLiteral("בטל הדפסה"), this);
    m_cancelButton->setObjectName(QStringLiteral("cmdCancel"));
    m_cancelButton->setToolTip(QStringLiteral("בטל הדפסה"));
    m_cancelButton->setGeometry(twips::rect(240, 2700, 1800, 600));
    m_cancelButton->setAutoDefault(false);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    m_previewButton = new QPushButton(QStringLiteral("תצוגה לפני הדפסה"), this);
    m_previewButton->setObjectName(QStringLiteral("cmdPreview"));
    m_previewButton->setGeometry(twips::rect(2520, 3480, 1800, 480));
    m_previewButton->setAutoDefault(false);
    connect(m_previewButton, &QPushButton::clicked, this, &PrinterChoiceDialog::showPreview);

    m_savePdfButton = new QPushButton(QStringLiteral("שמירה כקובץ PDF"), this);
    m_savePdfButton->setObjectName(QStringLiteral("cmdSavePdf"));
    m_savePdfButton->setGeometry(twips::rect(240, 3480, 1800, 480));
    m_savePdfButton->setAutoDefault(false);
    connect(m_savePdfButton, &QPushButton::clicked, this, &PrinterChoiceDialog::askAndSaveAsPdf);

    setTabOrder(m_printerList, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);
    setTabOrder(m_cancelButton, m_previewButton);
    setTabOrder(m_previewButton, m_savePdfButton);
    // Must run before the OK button's state is set below, because that state depends on the list's
    // count.
    listPrinters();
    // Without a printer only the preview and the PDF file are offered.
    m_okButton->setEnabled(m_printerList->count() > 0);
    m_printerList->setFocus();
}

void PrinterChoiceDialog::offerShownRows(ReportTable shown, int total)
{
    // Only the first call acts; a second would add another pair of radio buttons.
    if (m_shownRowsChoice)
        return;
    const int count = int(shown.rows.size());
    auto shownDocument = std::make_shared<TableDocument>(std::move(shown));
    // The dialog grows taller to make room for the two choices at 4080 and 4500, each 360 high.
    setFixedSize(twips::size(4560, 5160));
    m_shownRowsChoice = new QRadioButton(shownrows::shownChoice(count), this);
    m_shownRowsChoice->setObjectName(QStringLiteral("optShownRows"));
    m_shownRowsChoice->setGeometry(twips::rect(240, 4080, 4080, 360));
    m_wholeListChoice = new QRadioButton(shownrows::wholeChoice(total), this);
    m_wholeListChoice->setObjectName(QStringLiteral("optWholeList"));
    m_wholeListChoice->setGeometry(twips::rect(240, 4500, 4080, 360));
    // The lambda holds shownDocument, which keeps the shown rows alive while the connection lasts.
    // Checking the whole-list choice unchecks this one, and the resulting toggled(false) puts the
    // whole document back.
    connect(m_shownRowsChoice, &QRadioButton::toggled, this, [this, shownDocument](bool on) {
        m_document = on ? std::static_pointer_cast<PrintDocument>(shownDocument) : m_wholeDocument;
    });
    // Emits toggled(true), so m_document is the shown rows from the start.
    m_shownRowsChoice->setChecked(true);
    setTabOrder(m_savePdfButton, m_shownRowsChoice);
    setTabOrder(m_shownRowsChoice, m_wholeListChoice);
}

void PrinterChoiceDialog::listPrinters()
{
    m_printerList->clear();
    const QString current = printers::current();
    int chosen = -1;
    const QStringList names = printers::installed();
    for (int i = 0; i < names.size(); ++i) {
        m_printerList->addItem(names.at(i));
        if (names.at(i) == current)
            chosen = i; // the last entry of that name
    }
    // If the current printer is not listed, the first printer is chosen. With an empty list,
    // chosen stays -1, which leaves no current row.
    if (chosen < 0 && m_printerList->count() > 0)
        chosen = 0;
    m_printerList->setCurrentRow(chosen);
}

bool PrinterChoiceDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_printerList && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only a plain space counts, and it is consumed so the list does not also act on it.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            printOnChosenPrinter();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PrinterChoiceDialog::printOnDoubleClickedPrinter(QListWidgetItem* item)
{
    if (item)
        printOnChosenPrinter();
}

void PrinterChoiceDialog::printOnChosenPrinter()
{
    // Guards against a second job, such as a space bar or double click arriving while one runs.
    if (m_printing)
        return;
    QListWidgetItem* item = m_printerList->currentItem();
    if (!item)
        return;
    // The chosen printer is taken by its name, so that the entry the user saw is the one used.
    // A failed job leaves the printer that was current before.
    const QString printer = item->text();
    if (printReportOn(printer))
        printers::setCurrent(printer);
    QApplication::processEvents();
    // The dialog is accepted whether or not the job printed; a failure has already been told by
    // printReportOn.
    accept();
}

void PrinterChoiceDialog::keyPressEvent(QKeyEvent* event)
{
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                       (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter) {
        // Only an enabled push button that has focus is clicked. A disabled one, or focus in the
        // list, goes on to QDialog's own handling.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->isEnabled()) {
            button->click();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

bool PrinterChoiceDialog::printReport()
{
    // Unlike the user's choice, this does not call setCurrent, because the printer used is already
    // current.
    return printReportOn(printers::current());
}

void PrinterChoiceDialog::setBusy(bool busy)
{
    // The user may not start another job or change the list while one is laid out.
    m_printing = busy;
    m_printerList->setEnabled(!busy);
    // OK stays off without printers, keeping the rule the constructor set.
    m_okButton->setEnabled(!busy && m_printerList->count() > 0);
    m_cancelButton->setEnabled(!busy);
    m_previewButton->setEnabled(!busy);
    m_savePdfButton->setEnabled(!busy);
}

void PrinterChoiceDialog::showPreview()
{
    if (m_printing)
        return;
    QListWidgetItem* item = m_printerList->currentItem();
    // With no current item the printer is empty, so the preview shows the PDF pages and cannot
    // print.
    const QString printer = item ? item->text() : QString();
    PrintPreviewDialog preview(m_document, printer, this);
    // Only an accepted preview with a printer prints, and the choice dialog then closes as it does
    // after OK. A rejected preview leaves the dialog open.
    if (preview.exec() == QDialog::Accepted && !printer.isEmpty()) {
        if (printReportOn(printer))
            printers::setCurrent(printer);
        QApplication::processEvents();
        accept();
    }
}

void PrinterChoiceDialog::askAndSaveAsPdf()
{
    if (m_printing)
        return;
    QFileDialog dialog(this, QStringLiteral("שמירה כקובץ PDF"));
    dialog.setObjectName(QStringLiteral("dlgSavePdf"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // A cancelled file dialog, or one with no file chosen, saves nothing and keeps this dialog
    // open.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    if (saveAsPdf(path)) {
        // The choice dialog closes before the message about the saved file is shown.
        accept();
        MessageDialog::tellSaved(path);
    }
}

bool PrinterChoiceDialog::saveAsPdf(const QString& path)
{
    setBusy(true);
    QString error;
    const bool ok = savePdf(*m_document, path, &error); // no half-written file is left behind
    setBusy(false);
    if (!ok) {
        // The path is in the message so the user can see which file failed.
        MessageDialog::tell(QStringLiteral("ההדפסה נכשלה") + QLatin1Char('\n') + path);
    }
    return ok;
}

bool PrinterChoiceDialog::printReportOn(const QString& printer)
{
    setBusy(true);
    QString error;
    bool ok = false;
    {
        // The inner scope destroys the device before the controls come back and the result is
        // told.
        std::unique_ptr<QPagedPaintDevice> device = printers::openDevice(printer, m_document->documentName());
        ok = m_document->print(*device, &error);
    }
    setBusy(false);
    if (!ok)
        MessageDialog::tell(QStringLiteral("ההדפסה נכשלה"));
    return ok;
}

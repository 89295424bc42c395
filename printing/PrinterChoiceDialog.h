#pragma once
// The printer choice for the directory report: lists the installed printers with the
// program's current printer chosen, and prints the report on the printer the user takes
// (OK, a double click on a printer, or the space bar in the list). The printer becomes the
// program's current printer only when its job was printed. Beside the list, the pages can be
// seen first in a print preview, or saved as a PDF file; both work with no printer installed.

#include "core/printing/ReportPlan.h"

#include <QDialog>
#include <memory>

class PictureButton;
class PrintDocument;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

class PrinterChoiceDialog : public QDialog
{
    Q_OBJECT
public:
    // report is what is printed: the directory list in its current row order.
    explicit PrinterChoiceDialog(ReportTable report, QWidget* parent = nullptr);
    // Any document: a list report or the guide booklet.
    explicit PrinterChoiceDialog(std::shared_ptr<PrintDocument> document, QWidget* parent = nullptr);

    // Offers the rows the window's search shows beside the whole list of total rows: two
    // choices under the buttons, "the rows shown (n)" chosen at first and "the whole list (m)";
    // printing, the preview and the PDF file then take the chosen one.
    void offerShownRows(ReportTable shown, int total);

    // Prints the report on the program's current printer as one job. Returns false when the
    // job could not be printed (the user has been told).
    bool printReport();

    // Writes the report as a PDF file at path. Returns false when the file could not be
    // written (the user has been told, with the file's name; no partial file is left).
    bool saveAsPdf(const QString& path);

    // Enter or Return on a focused button presses that button (cancel cancels); elsewhere
    // the dialog's own keys apply.
    void keyPressEvent(QKeyEvent* event) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Prints the report on the named printer as one job; false when it failed (user told).
    bool printReportOn(const QString& printer);
    void listPrinters();
    void printOnChosenPrinter();
    void printOnDoubleClickedPrinter(QListWidgetItem* item);
    // The preview of the pages for the chosen printer; printing from it prints on that printer.
    void showPreview();
    // Asks for a file name with the platform's file dialog and saves there; a cancel saves nothing.
    void askAndSaveAsPdf();
    void setBusy(bool busy);

    std::shared_ptr<PrintDocument> m_document; // what printing takes
    std::shared_ptr<PrintDocument> m_wholeDocument;
    bool m_printing = false;
    QLabel* m_listCaption;                     // "Label1"
    QListWidget* m_printerList;                // "lstPrinter"
    PictureButton* m_okButton;                 // "cmdOK"
    PictureButton* m_cancelButton;             // "cmdCancel"
    QPushButton* m_previewButton;              // "cmdPreview"
    QPushButton* m_savePdfButton;              // "cmdSavePdf"
    QRadioButton* m_shownRowsChoice = nullptr; // "optShownRows"
    QRadioButton* m_wholeListChoice = nullptr; // "optWholeList"
};

#pragma once
// The print preview: the very pages a printer would get, drawn by the same code as the printed
// job on a printer of the same paper, with page navigation and zoom. "Print" closes it with
// the dialog accepted (the caller prints the job); "back" closes it rejected.

#include "core/printing/ReportPlan.h"

#include <QDialog>
#include <memory>

class PrintDocument;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QPushButton;

class PrintPreviewDialog : public QDialog
{
    Q_OBJECT
public:
    // printer is the printer the job would go to; empty when none is installed, and then the
    // pages are those of the PDF file and printing is not offered.
    PrintPreviewDialog(ReportTable report, const QString& printer, QWidget* parent = nullptr);
    PrintPreviewDialog(std::shared_ptr<PrintDocument> document, const QString& printer,
                       QWidget* parent = nullptr);
    ~PrintPreviewDialog() override;

    int pageCount() const;
    int currentPage() const;

private:
    void drawPages(QPrinter* printer);
    void showPageNumber();

    std::shared_ptr<PrintDocument> m_document;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* m_pages;  // "PreviewPages"
    QLabel* m_pageLabel;           // "lblPage"
    QPushButton* m_previousButton; // "cmdPrevPage"
    QPushButton* m_nextButton;     // "cmdNextPage"
    QPushButton* m_zoomInButton;   // "cmdZoomIn"
    QPushButton* m_zoomOutButton;  // "cmdZoomOut"
    QPushButton* m_printButton;    // "cmdPrint"
    QPushButton* m_backButton;     // "cmdBack"
};

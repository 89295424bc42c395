#pragma once
// The print preview: the very pages a printer would get, drawn by the same code as the printed
// job on a PDF of the printer's paper and printable area and shown as the PDF renders, with
// page navigation and zoom. "Print" closes it with
// the dialog accepted (the caller prints the job); "back" closes it rejected.

#include "core/printing/ReportPlan.h"

#include <QDialog>
#include <memory>

class PrintDocument;
class QLabel;
class PreviewPages;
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

    // The dialog's size on a screen whose free area is available: a page's proportions, as
    // tall as the screen leaves room for with the window's frame.
    static QSize sizeFor(const QRect& available);

    int pageCount() const;
    int currentPage() const;

private:
    // The document printed as a PDF on the paper and printable area of printer.
    QByteArray drawPages(const QString& printer) const;
    void showPageNumber();

    std::shared_ptr<PrintDocument> m_document;
    PreviewPages* m_pages;         // "PreviewPages"
    QLabel* m_pageLabel;           // "lblPage"
    QPushButton* m_previousButton; // "cmdPrevPage"
    QPushButton* m_nextButton;     // "cmdNextPage"
    QPushButton* m_zoomInButton;   // "cmdZoomIn"
    QPushButton* m_zoomOutButton;  // "cmdZoomOut"
    QPushButton* m_printButton;    // "cmdPrint"
    QPushButton* m_backButton;     // "cmdBack"
};

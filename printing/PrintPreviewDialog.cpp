/*
 * Builds the preview window. drawPages prints the document with its own print() onto an in-memory
 * QPdfWriter shaped like the chosen printer's page, and the bytes go to a PreviewPages widget. The
 * buttons only drive that widget (page and zoom) or close the dialog. showPageNumber keeps the "n
 * / m" label and the previous and next buttons in step with the widget, through the pageShown
 * signal and after each page button.
 */
#include "printing/PrintPreviewDialog.h"

#include "printing/PreviewPages.h"
#include "printing/PrintDocument.h"
#include "printing/Printers.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

PrintPreviewDialog::PrintPreviewDialog(ReportTable report, const QString& printer, QWidget* parent)
    : PrintPreviewDialog(std::make_shared<TableDocument>(std::move(report)), printer, parent)
{
}

PrintPreviewDialog::PrintPreviewDialog(std::shared_ptr<PrintDocument> document, const QString& printer,
                                       QWidget* parent)
    : QDialog(parent), m_document(std::move(document))
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("תצוגה לפני הדפסה"));
    setLayoutDirection(Qt::RightToLeft);
    // The size comes from the free area of the parent's screen, or of the primary screen when
    // there is no parent.
    resize(sizeFor((parent ? parent->screen() : QGuiApplication::primaryScreen())->availableGeometry()));

    m_pages = new PreviewPages(this);
    m_pages->setObjectName(QStringLiteral("PreviewPages"));
    // Connected before setPdf below, so the first page's number appears as soon as the pages
    // arrive.
    connect(m_pages, &PreviewPages::pageShown, this, &PrintPreviewDialog::showPageNumber);

    const auto makeButton = [this](QPushButton*& button, const char* name, const QString& text) {
        button = new QPushButton(text, this);
        button->setObjectName(QString::fromLatin1(name));
        // Off, so that a button does not become the dialog's default when it takes focus.
        button->setAutoDefault(false);
    };
    makeButton(m_printButton, "cmdPrint", QStringLiteral("הדפס"));
    makeButton(m_backButton, "cmdBack", QStringLiteral("חזור"));
    makeButton(m_previousButton, "cmdPrevPage", QStringLiteral("עמוד קודם"));
    makeButton(m_nextButton, "cmdNextPage", QStringLiteral("עמוד הבא"));
    makeButton(m_zoomInButton, "cmdZoomIn", QStringLiteral("הגדל"));
    makeButton(m_zoomOutButton, "cmdZoomOut", QStringLiteral("הקטן"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));

    // With no printer the pages can still be seen, but this button cannot accept the dialog.
    m_printButton->setEnabled(!printer.isEmpty());
    connect(m_printButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_backButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_previousButton, &QPushButton::clicked, this, [this] {
        m_pages->setCurrentPage(std::max(1, m_pages->currentPage() - 1));
        showPageNumber();
    });
    connect(m_nextButton, &QPushButton::clicked, this, [this] {
        m_pages->setCurrentPage(std::min(m_pages->pageCount(), m_pages->currentPage() + 1));
        showPageNumber();
    });
    // Using m_pages as the context object ties the connection's life to the pages widget.
    connect(m_zoomInButton, &QPushButton::clicked, m_pages, [this] { m_pages->zoomIn(); });
    connect(m_zoomOutButton, &QPushButton::clicked, m_pages, [this] { m_pages->zoomOut(); });

    auto* bar = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(m_printButton), static_cast<QWidget*>(m_backButton),
                       static_cast<QWidget*>(m_previousButton), static_cast<QWidget*>(m_pageLabel),
                       static_cast<QWidget*>(m_nextButton), static_cast<QWidget*>(m_zoomInButton),
                       static_cast<QWidget*>(m_zoomOutButton)})
        bar->addWidget(w);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_pages, 1);

    // Fitting is turned on before the pages arrive, so setPdf sizes the first page to the view.
    m_pages->fitInView();
    m_pages->setPdf(drawPages(printer));
    m_backButton->setFocus();
}

PrintPreviewDialog::~PrintPreviewDialog() = default;

QSize PrintPreviewDialog::sizeFor(const QRect& available)
{
    const int frame = 60; // title bar and borders
    const int height = std::min(900, available.height() - frame);
    // For example, on a free area of 1920 x 1040 the height is min(900, 980) = 900 and the width
    // is 750. On 1024 x 600 the height is 540, and the width rises to the floor of 560.
    return {std::min(available.width() - frame, std::max(560, height * 5 / 6)), height};
}

int PrintPreviewDialog::pageCount() const
{
    return m_pages->pageCount();
}

int PrintPreviewDialog::currentPage() const
{
    return m_pages->currentPage();
}

QByteArray PrintPreviewDialog::drawPages(const QString& printer) const
{
    // The printer's paper and margins, so that the page is laid out as the job will be.
    const std::unique_ptr<QPrinter> paper = printers::openPreviewPrinter(printer);
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // Uses the printer's resolution, so that print() lays out at the same dots per inch as the
        // real job.
        writer.setResolution(paper->resolution());
        // A full-page printer, which is the PDF case of openPreviewPrinter, gives a portrait sheet
        // without margins; otherwise the printer's own layout is used, margins included.
        writer.setPageLayout(paper->fullPage() ? QPageLayout(paper->pageLayout().pageSize(),
                                                             QPageLayout::Portrait, QMarginsF())
                                               : paper->pageLayout());
        // The inner scope ends the writer's life before the buffer's bytes are returned.
        m_document->print(writer);
    }
    return pdf;
}

void PrintPreviewDialog::showPageNumber()
{
    m_pageLabel->setText(QStringLiteral("%1 / %2").arg(m_pages->currentPage()).arg(m_pages->pageCount()));
    m_previousButton->setEnabled(m_pages->currentPage() > 1);
    // currentPage stays 1 even with no pages, so an empty document shows "1 / 0" with both buttons
    // off.
    m_nextButton->setEnabled(m_pages->currentPage() < m_pages->pageCount());
}

#pragma once
// The pages of a print preview: the PDF that the job makes, shown one page at a time as a PDF
// renderer draws it, so that the preview shows what the paper gets, bidirectional text
// included. The page fits the view until the user zooms.

#include <QByteArray>
#include <QImage>
#include <QScrollArea>
#include <memory>

class PdfPages;
class QLabel;

class PreviewPages : public QScrollArea
{
    Q_OBJECT
public:
    explicit PreviewPages(QWidget* parent = nullptr);
    ~PreviewPages() override;

    // Shows the PDF document in pdf from its first page; false when it is not a readable PDF.
    bool setPdf(const QByteArray& pdf);

    int pageCount() const;
    int currentPage() const { return m_current; } // from 1
    void setCurrentPage(int page);

    // 1 shows the page at its size on paper (at 96 pixels per inch).
    double zoomFactor() const { return m_zoom; }
    void zoomIn();
    void zoomOut();
    // Zooms so that the whole page fits the view, and keeps it fitted when the view is resized.
    void fitInView();

    // The page as shown.
    QImage shownPage() const { return m_shown; }

Q_SIGNALS:
    void pageShown();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setZoom(double zoom);
    void showPage();
    double fittingZoom() const;

    std::unique_ptr<PdfPages> m_pdf;
    QLabel* m_page;
    QImage m_shown;
    QString m_problem; // why the document cannot be shown
    int m_current = 1;
    double m_zoom = 1;
    bool m_fitting = true;
};

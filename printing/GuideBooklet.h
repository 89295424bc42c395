#pragma once
// The guide on paper: either the whole guide of one telephone type as a booklet (a title page,
// the contents with page numbers, every screen with its title and its lines in their colours,
// then the reference tables), or one section alone (the screen the guide window shows). Pages
// in the look of the lists' reports: the logo, a dated title, a frame and the page number. A
// PDF file of the booklet also gets bookmarks for the sections and links from the contents.

#include "core/guide/BookletContent.h"
#include "core/printing/BookletPlan.h"
#include "printing/PdfNavigation.h"
#include "printing/PrintDocument.h"

#include <QDate>

class GuideBooklet : public PrintDocument
{
public:
    // The whole guide of a telephone type.
    static std::shared_ptr<GuideBooklet> wholeGuide(guide::Telephone telephone);
    // One section alone, without a title page or contents.
    static std::shared_ptr<GuideBooklet> oneSection(guide::BookletSection section,
                                                    guide::Telephone telephone);

    QString documentName() const override;
    bool print(QPagedPaintDevice& device, QString* error = nullptr) override;
    // The pages, then the bookmarks (one per section, in order) and the contents' links.
    bool writePdf(QIODevice& out, QString* error = nullptr) override;

    const QList<guide::BookletSection>& sections() const { return m_sections; }
    const booklet::Plan& plan() const { return m_plan; }
    // The contents entries as last printed, in points on their pages: what the links cover.
    const QList<pdfnavigation::Link>& contentsLinks() const { return m_links; }
    QList<pdfnavigation::Bookmark> bookmarks() const;

    // The date in the pages' titles; today unless set.
    void setDate(const QDate& date) { m_date = date; }

private:
    GuideBooklet(QList<guide::BookletSection> sections, guide::Telephone telephone, bool whole);

    QList<guide::BookletSection> m_sections;
    guide::Telephone m_telephone;
    bool m_whole;
    booklet::Plan m_plan;
    QDate m_date = QDate::currentDate();
    QList<pdfnavigation::Link> m_links;
};

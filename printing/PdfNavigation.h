#pragma once
// What a PDF file written by Qt lacks for a booklet: bookmarks (the outline a PDF reader shows
// beside the pages) and links from one page to another. Added to the finished file.

#include <QList>
#include <QRectF>
#include <QString>

namespace pdfnavigation
{

// A bookmark: its title and the page it opens, from 1.
struct Bookmark {
    QString title;
    int page = 1;
};

// An area of a page that opens another page when clicked.
struct Link {
    int page = 1;       // the page the area is on, from 1
    QRectF area;        // in points from the page's top left corner
    int targetPage = 1; // the page it opens, from 1
};

// Rewrites the PDF file at path with the bookmarks, in their order, and the links added. The
// file is replaced only once the new one is whole. Returns false with a reason otherwise.
bool addNavigation(const QString& path, const QList<Bookmark>& bookmarks, const QList<Link>& links,
                   QString* error = nullptr);

} // namespace pdfnavigation

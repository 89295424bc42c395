#pragma once
// The plan of a booklet, without any window: a title page, the contents and then blocks (each
// with a title and rows of known heights) laid out on pages of a fixed design, in twips. A
// block stays whole on one page when it fits on a page; a longer one starts on a fresh page and
// goes on over the following ones, its title repeated above each part.

#include <QList>
#include <QString>

namespace booklet
{

// The design of a page, in twips on an A4 sheet; the painter scales it down to fit a smaller
// printable area.
struct Geometry {
    int pageWidth = 11906;     // the design's width, an A4 sheet
    int contentTop = 2335;     // under the logo and the dated title (as in the lists' reports)
    int contentBottom = 14335; // above the page number
    int designHeight = 15035;  // down to below the page number: the height that has to fit
    int blockTitleTwips = 560; // a block's title line and the space under it
    int blockGapTwips = 360;   // the space between two blocks on one page
    int contentsHeadingTwips = 700;
    int contentsEntryTwips = 320;

    int contentHeight() const { return contentBottom - contentTop; }
    int entriesPerContentsPage() const;
};

// A block to lay out: its title (also its entry in the contents) and the height of each row.
struct Block {
    QString title;
    QList<int> rowTwips;
};

// The part of a block on one page.
struct Part {
    int block = 0;          // index into the blocks
    int firstRow = 0;       // first of the block's rows on this page
    int rowCount = 0;       // rows of the block on this page
    int top = 0;            // twips from the top of the content area to the block's title
    bool continued = false; // the block began on an earlier page

    int height(const Block& b, const Geometry& g) const; // title plus these rows
};

enum class PageKind { Title, Contents, Body };

struct Page {
    PageKind kind = PageKind::Body;
    int number = 1;     // from 1, the title page included
    QList<Part> parts;  // body pages: what stands on them, top to bottom
    int firstEntry = 0; // contents pages: the first block listed
    int entryCount = 0; // contents pages: how many are listed
};

struct Plan {
    QList<Page> pages;
    QList<int> blockPage; // the page number on which each block begins
};

// Lays out a whole booklet: a title page, as many contents pages as the blocks need, then
// the blocks in their order.
Plan planBooklet(const QList<Block>& blocks, const Geometry& geometry = {});

// Lays out the blocks alone, from page firstNumber: no title page, no contents.
Plan planBody(const QList<Block>& blocks, const Geometry& geometry = {}, int firstNumber = 1);

} // namespace booklet

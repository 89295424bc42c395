/*
 * Lays out a booklet in twips without drawing anything. planBooklet puts a title page first, then
 * contents pages holding as many block entries as the Geometry allows, then hands the blocks to
 * layOutBlocks, which numbers body pages on from the last page already in the plan. layOutBlocks
 * keeps one open page and its used height y, stacking whole blocks with a gap while they fit, and
 * otherwise splitting a block's rows over fresh pages. blockPage records the page on which each
 * block begins; planBody runs the same layout alone.
 */
#include "core/printing/BookletPlan.h"

#include <algorithm>
#include <numeric>

namespace booklet
{

int Geometry::entriesPerContentsPage() const
{
    // With the defaults the content height is 14335 - 2335 = 12000, so (12000 - 700) / 320 = 35
    // entries. Both max(1, ...) guards keep the result at least 1, even for a zero entry height or
    // a heading taller than the page.
    return std::max(1, (contentHeight() - contentsHeadingTwips) / std::max(1, contentsEntryTwips));
}

int Part::height(const Block& b, const Geometry& g) const
{
    // firstRow + rowCount must stay within b.rowTwips. The title height is counted for every part,
    // because the title repeats above each part.
    const auto first = b.rowTwips.cbegin() + firstRow;
    return g.blockTitleTwips + std::accumulate(first, first + rowCount, 0);
}

namespace
{

// Places the blocks on body pages appended to plan, numbered on from its last page.
void layOutBlocks(Plan& plan, const QList<Block>& blocks, const Geometry& g, int firstNumber)
{
    const int room = g.contentHeight();
    Page page{PageKind::Body, firstNumber, {}, 0, 0};
    int y = 0; // used height of the current page
    const auto nextPage = [&] {
        plan.pages.append(page);
        page = Page{PageKind::Body, page.number + 1, {}, 0, 0};
        y = 0;
    };

    plan.blockPage.resize(blocks.size());
    for (int b = 0; b < int(blocks.size()); ++b) {
        const Block& block = blocks.at(b);
        const int rows = int(block.rowTwips.size());
        const Part whole{b, 0, rows, 0, false};
        const int total = whole.height(block, g);
        const int gap = y > 0 ? g.blockGapTwips : 0;

        if (y + gap + total <= room) { // fits where the page has got to
            page.parts.append(Part{b, 0, rows, y + gap, false});
            plan.blockPage[b] = page.number;
            y += gap + total;
            continue;
        }
        if (y > 0)
            nextPage(); // on a page of its own, and over the following ones if it is longer
        plan.blockPage[b] = page.number;
        int first = 0;
        bool continued = false;
        do {
            int used = g.blockTitleTwips;
            int count = 0;
            // count == 0 forces at least one row onto each page, so a row taller than the room
            // still advances instead of looping forever.
            while (first + count < rows && (count == 0 || used + block.rowTwips.at(first + count) <= room)) {
                used += block.rowTwips.at(first + count);
                ++count;
            }
            page.parts.append(Part{b, first, count, 0, continued});
            y = used;
            first += count;
            continued = true;
            if (first < rows)
                nextPage();
        } while (first < rows);
    }
    // This also appends an empty body page when there are no blocks at all, so every plan ends
    // with at least one body page.
    if (!page.parts.isEmpty() || plan.pages.isEmpty() || plan.pages.constLast().kind != PageKind::Body)
        plan.pages.append(page);
}

} // namespace

Plan planBody(const QList<Block>& blocks, const Geometry& geometry, int firstNumber)
{
    Plan plan;
    layOutBlocks(plan, blocks, geometry, firstNumber);
    return plan;
}

Plan planBooklet(const QList<Block>& blocks, const Geometry& geometry)
{
    Plan plan;
    plan.pages.append(Page{PageKind::Title, 1, {}, 0, 0});
    const int perPage = geometry.entriesPerContentsPage();
    const int entries = int(blocks.size());
    int first = 0;
    do {
        const int count = std::min(perPage, entries - first);
        plan.pages.append(Page{PageKind::Contents, int(plan.pages.size()) + 1, {}, first, count});
        first += count;
    } while (first < entries);
    layOutBlocks(plan, blocks, geometry, int(plan.pages.size()) + 1);
    return plan;
}

} // namespace booklet

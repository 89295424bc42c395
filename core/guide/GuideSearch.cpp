/*
 * Keeps, for one telephone, one entry per tree node that names a subject. Each entry holds the
 * node text, the screen title and the rendered lines, each as original text, folded text and a map
 * from folded positions back to original ones. find folds the query the same way and tries each
 * entry's lines first, then its title, then its node text. It keeps the first match per entry and
 * maps its position back onto the original text.
 */
#include "core/guide/GuideSearch.h"

#include "core/common/SearchText.h"
#include "core/guide/FeatureTree.h"
#include "core/guide/ReferenceRows.h"
#include "core/guide/ScreenRenderer.h"
#include "core/guide/Subjects.h"

namespace guide
{

// origins[i] is the index in original of folded character i; mark relies on that.
GuideSearchIndex::FoldedText GuideSearchIndex::fold(const QString& text)
{
    FoldedText f;
    f.original = text;
    f.folded = searchtext::fold(text, &f.origins);
    return f;
}

GuideSearchIndex::GuideSearchIndex(Telephone telephone) : m_telephone(telephone)
{
    for (const TreeNode& node : featureTree(telephone)) {
        const Subject* subject = findSubject(node.text.toString());
        if (!subject)
            continue; // a category
        Entry e;
        e.subject = subject;
        e.nodeText = fold(subject->nodeText.toString());
        // A reference panel has no screen title, so the node text serves as its title.
        e.title = subject->screen ? fold(subject->screen->title.toString()) : e.nodeText;
        const ScreenDef* screen = subject->screen;
        // The panel is searched through the same instruction lines that codesSection prints above
        // the feature codes.
        if (!screen && subject->panel == ReferencePanel::FeatureCodes)
            screen = &programmingInstructions; // the lines printed on that panel
        if (screen)
            for (const PrintedLine& line : renderScreen(*screen, telephone, inkBlack).lines)
                e.lines.append(fold(line.text));
        m_entries.append(std::move(e));
    }
}

QList<SearchHit> GuideSearchIndex::find(QStringView query) const
{
    QList<SearchHit> hits;
    const QString needle = searchtext::foldQuery(query);
    // A query that folds to nothing or only blanks returns no hits, rather than matching every
    // entry at position 0.
    if (needle.trimmed().isEmpty())
        return hits;
    // Example: needle length 3 found at folded index 5 with origins[5] = 6 and origins[7] = 9
    // gives start 6 and length 4. This includes any original characters that folding dropped
    // inside the match.
    auto mark = [&](const FoldedText& text, qsizetype at, SearchHit& hit) {
        hit.start = text.origins.at(at);
        // the matched text runs to the start of the character after it, less any marks left out
        const int end = text.origins.at(at + needle.size() - 1) + 1;
        hit.length = end - hit.start;
    };
    for (const Entry& e : m_entries) {
        SearchHit hit;
        hit.subject = e.subject;
        hit.nodeText = e.nodeText.original;
        hit.title = e.title.original;
        bool found = false;
        // The loop stops at the first matching line, so lineIndex names the earliest one.
        for (int i = 0; i < e.lines.size() && !found; ++i) {
            const qsizetype at = e.lines.at(i).folded.indexOf(needle);
            if (at >= 0) {
                found = true;
                hit.lineIndex = i;
                hit.lineText = e.lines.at(i).original;
                mark(e.lines.at(i), at, hit);
            }
        }
        for (const FoldedText* title : {&e.title, &e.nodeText}) {
            // Once a line or the title has matched, at is forced to -1 so the later texts cannot
            // overwrite the mark; this also keeps a panel, whose title and node text are the same
            // text, from being matched twice.
            const qsizetype at = found ? -1 : title->folded.indexOf(needle);
            if (at >= 0) {
                found = true;
                mark(*title, at, hit);
            }
        }
        if (found)
            hits.append(hit);
    }
    return hits;
}

} // namespace guide

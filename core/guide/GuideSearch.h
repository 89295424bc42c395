#pragma once
// Finding instructions by a word: every subject of the chosen telephone's tree whose title or
// printed lines contain the typed text, compared as every search of the program compares
// (core/common/SearchText.h). The folded texts are prepared once per telephone, so a keystroke
// only scans them.

#include "core/guide/ScreenTable.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace guide
{

struct Subject;

// One subject that contains the query. lineIndex is the index of the first matching line among
// the lines the screen prints for the telephone (-1 when only the title matches); start and
// length mark the matched text in that line, or in the title when lineIndex is -1.
struct SearchHit {
    const Subject* subject = nullptr;
    QString nodeText; // the tree node that shows the subject
    QString title;    // the screen's own title (the node text for a reference panel)
    int lineIndex = -1;
    QString lineText;
    int start = 0;
    int length = 0;
};

class GuideSearchIndex
{
public:
    explicit GuideSearchIndex(Telephone telephone);

    Telephone telephone() const { return m_telephone; }
    // The subjects containing the query, in the order of the tree; none for an empty query or
    // one that folds to nothing.
    QList<SearchHit> find(QStringView query) const;

private:
    struct FoldedText {
        QString original;
        QString folded;
        QList<int> origins;
    };
    struct Entry {
        const Subject* subject = nullptr;
        FoldedText title;
        FoldedText nodeText;
        QList<FoldedText> lines; // the printed lines, in order
    };

    static FoldedText fold(const QString& text);

    Telephone m_telephone;
    QList<Entry> m_entries;
};

} // namespace guide

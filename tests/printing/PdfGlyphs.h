#pragma once
// The glyphs of a PDF page where they stand, read through poppler: what a reader sees from left
// to right, whatever order the text has in the file.

#include <QRectF>
#include <QString>
#include <algorithm>
#include <poppler-qt6.h>

namespace pdfglyphs
{

struct Glyph {
    QChar c;
    QRectF box; // points from the page's top left corner
};

inline QList<Glyph> glyphs(const QString& pdf, int page)
{
    QList<Glyph> out;
    const std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(pdf);
    if (!doc)
        return out;
    const std::unique_ptr<Poppler::Page> p = doc->page(page - 1);
    if (!p)
        return out;
    for (const std::unique_ptr<Poppler::TextBox>& word : p->textList()) {
        const QString text = word->text();
        for (int i = 0; i < text.size(); ++i)
            out.append({text.at(i), word->charBoundingBox(i)});
    }
    return out;
}

// The glyphs whose centre lies in the band between top and bottom, left to right, spaces left out.
inline QString leftToRight(const QList<Glyph>& all, double top, double bottom)
{
    QList<Glyph> band;
    for (const Glyph& g : all) {
        const double y = g.box.center().y();
        if (y >= top && y <= bottom && !g.c.isSpace())
            band.append(g);
    }
    std::sort(band.begin(), band.end(),
              [](const Glyph& a, const Glyph& b) { return a.box.center().x() < b.box.center().x(); });
    QString s;
    for (const Glyph& g : band)
        s.append(g.c);
    return s;
}

// The vertical middle of the first glyph sequence that reads needle in the file's text order,
// -1 when there is none.
inline double lineOf(const QList<Glyph>& all, const QString& needle)
{
    QString text;
    for (const Glyph& g : all)
        text.append(g.c);
    const qsizetype at = text.indexOf(needle);
    return at < 0 ? -1 : all.at(at).box.center().y();
}

} // namespace pdfglyphs

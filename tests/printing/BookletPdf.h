#pragma once
// Reading a booklet PDF in tests: the contents as printed, the pages' text, the bookmarks and
// the links (through qpdf's JSON view of the file).

#include "tests/printing/PdfTools.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRectF>

namespace bookletpdf
{

// pdftotext wraps Hebrew in direction marks; they are no part of the text.
inline QString withoutMarks(QString t)
{
    static const QRegularExpression marks(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]"));
    return t.remove(marks);
}

// A text without its spaces: pdftotext places the spaces round a dash or a bracket in a Hebrew
// line as its layout analysis sees them, so texts are compared without them.
inline QString key(const QString& text)
{
    QString k = withoutMarks(text);
    k.remove(QRegularExpression(QStringLiteral("\\s")));
    return k;
}

// Whether one of the lines reads text, spaces aside.
inline bool hasLine(const QStringList& lines, const QString& text)
{
    const QString wanted = key(text);
    return std::any_of(lines.cbegin(), lines.cend(), [&](const QString& l) { return key(l) == wanted; });
}

// Text of one page, without direction marks, each line's spaces collapsed.
inline QStringList pageLines(const QString& pdf, int page, bool layout = false)
{
    QStringList args;
    if (layout)
        args << QStringLiteral("-layout");
    args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page)
         << QStringLiteral("-enc") << QStringLiteral("UTF-8") << pdf << QStringLiteral("-");
    QStringList lines;
    for (const QString& line : withoutMarks(pdftools::run(QStringLiteral("pdftotext"), args)).split(u'\n'))
        lines.append(line.simplified());
    return lines;
}

// One entry of the contents as it reads on the page: the title and the page number beside it.
struct Entry {
    QString title;
    int page = 0;
    int contentsPage = 0;
};

// The entries of the contents pages (the pages whose text has the contents heading).
inline QList<Entry> contents(const QString& pdf, int pages)
{
    static const QRegularExpression entry(QStringLiteral("^(\\d+) (.+)$"));
    QList<Entry> out;
    for (int p = 1; p <= pages; ++p) {
        const QStringList lines = pageLines(pdf, p, true);
        if (!lines.contains(QStringLiteral("תוכן העניינים")))
            continue;
        for (const QString& line : lines) {
            const QRegularExpressionMatch m = entry.match(line);
            if (m.hasMatch())
                out.append({m.captured(2), m.captured(1).toInt(), p});
        }
    }
    return out;
}

inline QJsonObject qpdfJson(const QString& pdf)
{
    bool ok = false;
    const QString json =
        pdftools::run(QStringLiteral("qpdf"),
                      {QStringLiteral("--json=2"), QStringLiteral("--json-key=pages"),
                       QStringLiteral("--json-key=outlines"), QStringLiteral("--json-key=qpdf"), pdf},
                      &ok);
    return ok ? QJsonDocument::fromJson(json.toUtf8()).object() : QJsonObject();
}

struct Bookmark {
    QString title;
    int page = 0;
};

inline QList<Bookmark> bookmarks(const QJsonObject& json)
{
    QList<Bookmark> out;
    for (const QJsonValue& o : json.value(QStringLiteral("outlines")).toArray())
        out.append({o[QStringLiteral("title")].toString(), o[QStringLiteral("destpageposfrom1")].toInt()});
    return out;
}

struct Link {
    int page = 0;       // the page it is on
    QRectF area;        // points from the page's top left corner
    int targetPage = 0; // the page it opens
};

// Every link annotation of the file, page by page in the order of each page's annotations.
inline QList<Link> links(const QJsonObject& json)
{
    const QJsonObject objects = json.value(QStringLiteral("qpdf")).toArray().at(1).toObject();
    const auto value = [&](const QJsonValue& v) {
        // An indirect object's value, or the value itself.
        if (v.isString() && v.toString().endsWith(QStringLiteral(" R")))
            return objects.value(QStringLiteral("obj:") + v.toString())[QStringLiteral("value")];
        return v;
    };
    QHash<QString, int> pageOf;
    const QJsonArray pages = json.value(QStringLiteral("pages")).toArray();
    for (const QJsonValue& p : pages)
        pageOf.insert(p[QStringLiteral("object")].toString(), p[QStringLiteral("pageposfrom1")].toInt());
    QList<Link> out;
    for (const QJsonValue& p : pages) {
        const QJsonObject page = value(p[QStringLiteral("object")]).toObject();
        const double height = page.value(QStringLiteral("/MediaBox")).toArray().at(3).toDouble();
        for (const QJsonValue& a : value(page.value(QStringLiteral("/Annots"))).toArray()) {
            const QJsonObject annot = value(a).toObject();
            if (annot.value(QStringLiteral("/Subtype")).toString() != QLatin1String("/Link"))
                continue;
            const QJsonArray r = annot.value(QStringLiteral("/Rect")).toArray();
            const QJsonArray dest = value(annot.value(QStringLiteral("/Dest"))).toArray();
            out.append({p[QStringLiteral("pageposfrom1")].toInt(),
                        QRectF(QPointF(r.at(0).toDouble(), height - r.at(3).toDouble()),
                               QPointF(r.at(2).toDouble(), height - r.at(1).toDouble())),
                        pageOf.value(dest.at(0).toString(), -1)});
        }
    }
    return out;
}

} // namespace bookletpdf

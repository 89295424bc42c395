#pragma once
// The pages of a PDF document drawn as images, for the print preview. The drawing is done by a
// PDF renderer in a plugin of the program's own, loaded by the first preview: a start does not
// pay for the renderer and the many libraries it brings.

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <memory>

class PdfPages
{
public:
    virtual ~PdfPages() = default;
    virtual int pageCount() const = 0;
    // The size of page index (from 0) in points, empty when there is no such page.
    virtual QSizeF pageSize(int index) const = 0;
    // Page index drawn at dpi dots per inch, null when there is no such page.
    virtual QImage render(int index, double dpi) const = 0;

    // The document in pdf; null, with the reason in why, when it is not a readable PDF or the
    // renderer cannot be loaded.
    static std::unique_ptr<PdfPages> open(const QByteArray& pdf, QString* why);
};

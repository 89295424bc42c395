#pragma once
// An icon drawn from an SVG picture at the size it is shown at, as an icon of the picture's
// file would be, but without looking for and loading Qt's icon engine plugin for SVG files: a
// start that shows picture buttons then loads no plugin for them.

#include <QIcon>
#include <QString>

namespace svgicon
{
// The picture at path (a resource or a file); a null icon when it cannot be read.
QIcon fromFile(const QString& path);
} // namespace svgicon

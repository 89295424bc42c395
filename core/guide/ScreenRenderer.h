#pragma once
// Turns an instruction screen (a title and a table of rows) into the lines the instruction
// panel prints.

#include "core/guide/ScreenTable.h"

#include <QColor>
#include <QList>
#include <QString>

namespace guide
{

inline const QColor inkRed(255, 0, 0);
inline const QColor inkBlue(0, 0, 255);
inline const QColor inkBlack(0, 0, 0);
inline constexpr QChar bulletChar = QChar(0x2022);

// One printed line and the colour it was printed in.
struct PrintedLine {
    QString text;
    QColor colour;
    bool operator==(const PrintedLine&) const = default;
};

struct RenderedScreen {
    QList<PrintedLine> lines;
    QColor endColour; // the panel's text colour after the last row
};

// The lines a screen prints for one telephone type, starting from the panel's current text
// colour. The colour persists from row to row: a heading or note changes it and sets black
// again after its line; a step or plain line takes whatever colour is current.
RenderedScreen renderScreen(const ScreenDef& screen, Telephone telephone, const QColor& startColour);

// The text of one row as printed: indent spaces, then the bullet form of a step, then the text.
QString rowText(const ScreenRow& row);

// The title written to the title label: prefix (the phone title) + category + title, or the
// title alone.
QString screenTitle(const ScreenDef& screen, const QString& prefix);

} // namespace guide

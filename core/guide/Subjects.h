#pragma once
// From the text of a chosen tree node to what the guide shows for it: a reference panel or an
// instruction screen.

#include "core/guide/ScreenTable.h"

#include <QString>
#include <QStringView>
#include <span>

namespace guide
{

// The panels that show fixed reference material instead of printed lines.
enum class ReferencePanel { None, Models, DeviceDescription, Buttons, FeatureCodes };

// One row of the table: a reference panel (panel set, screen null) or an instruction screen
// (screen set, panel None). Texts are compared exactly.
struct Subject {
    QStringView nodeText;
    ReferencePanel panel = ReferencePanel::None;
    QStringView category; // reference panels: phone title + category + nodeText is the title
    const ScreenDef* screen = nullptr;
};

std::span<const Subject> subjectTable();
// The row for a node text; nullptr for a text the table does not know (a category).
const Subject* findSubject(const QString& text);

// The title written while a reference panel is shown.
QString referenceTitle(const Subject& subject, Telephone telephone);

} // namespace guide

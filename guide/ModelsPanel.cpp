/*
 * Builds the reference panel of three telephone models side by side. Each column has a name, a
 * picture (with the model name as its accessible name) and a description label, and a note spans
 * all three columns. All geometry is given in twips. The descriptions and the note stay empty
 * until fillDescriptions() writes them, so the panel can be built before its texts.
 */
#include "guide/ModelsPanel.h"

#include "guide/GuideLook.h"
#include "guide/PictureBox.h"
#include "widgets/Palette.h"
#include "widgets/Twips.h"

using namespace guide::look;

ModelsPanel::ModelsPanel()
{
    setObjectName(QStringLiteral("picTel"));
    palette::setBackground(this, Qt::white);
    palette::setTextColour(this, Qt::black);
    setFont(arialFont(12));

    static const char* const names[3] = {"KX-T7735", "KX-T7730", "KX-T7750"};
    static const char* const pictures[3] = {":/guide/model_7735.svg", ":/guide/model_7730.svg",
                                            ":/guide/model_7750.svg"};
    // Columns start at i × 2760 twips (0, 2760, 5520) and are 2655 wide, leaving 105 twips between
    // them.
    for (int i = 0; i < 3; ++i) {
        const int left = i * 2760;
        m_names[i] = makeLabel(QString::fromLatin1(names[i]), this, twips::rect(left, 240, 2655, 345),
                               arialFont(14.25), centred);
        m_names[i]->setObjectName(QStringLiteral("lblTel%1").arg(i));
        m_pictures[i] = new PictureBox(QString::fromLatin1(pictures[i]), this);
        m_pictures[i]->setObjectName(QStringLiteral("Image1_%1").arg(i));
        m_pictures[i]->setGeometry(twips::rect(left, 600, 2655, 3135));
        m_pictures[i]->setAccessibleName(QString::fromLatin1(names[i]));
        m_descriptions[i] =
            makeLabel(QString(), this, twips::rect(left, 3765, 2655, 975), arialFont(12), Qt::AlignCenter);
        // Descriptions are named lblTel3 to lblTel5, after the names lblTel0 to lblTel2; the note
        // is lblTel6.
        m_descriptions[i]->setObjectName(QStringLiteral("lblTel%1").arg(3 + i));
        m_descriptions[i]->setWordWrap(true);
    }
    // The note runs 7560 twips from 300 under all columns. Absolute right alignment keeps the
    // Hebrew at the right edge whatever the layout direction.
    m_note = makeLabel(QString(), this, twips::rect(300, 5250, 7560, 855), arialFont(12),
                       Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
    m_note->setObjectName(QStringLiteral("lblTel6"));
    m_note->setWordWrap(true);
}

void ModelsPanel::fillDescriptions()
{
    // A line break on this platform is a newline; a carriage return would show as a blank glyph
    // and push a right-aligned line past the label's edge.
    const QString br = QStringLiteral("\n");
    const QString smart = QStringLiteral("מכשיר טלפון חכם");
    // Each description has three lines: the shared first line, then the kind of display, then its
    // detail.
    m_descriptions[0]->setText(smart + br + QStringLiteral("תצוגה מוארת") + br +
                               QStringLiteral("בת 3 שורות"));
    m_descriptions[1]->setText(smart + br + QStringLiteral("תצוגה לא מוארת") + br +
                               QStringLiteral("בת שורה אחת"));
    m_descriptions[2]->setText(smart + br + QStringLiteral("ללא תצוגה") + br +
                               QStringLiteral("וללא מקרופון"));
    // A blank line separates the heading from the bulleted item.
    m_note->setText(QStringLiteral("לכל הדגמים ניתן להוסיף:") + br + br + QChar(0x2022) +
                    QStringLiteral(" יחידת תוספת לחצנים הניתנים לתכנות"));
}

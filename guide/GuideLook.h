/*
 * Shared colours, three alignments and a helper that makes a placed, styled label.
 */
#pragma once
// The guide window's colours and the label maker its panels share.

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QRect>

namespace guide::look
{

inline const QColor darkBlue{0, 66, 136};
inline const QColor windowGrey{196, 196, 196};
inline const QColor lightBlue{192, 192, 255};
inline const QColor lightCyan{192, 255, 255};
inline const QColor nameGrey{64, 64, 64};
inline const QColor chosenBlue{0, 0, 255};

constexpr Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
// AlignAbsolute keeps right and left literal, so Qt does not swap them in the window's
// right-to-left layout.
constexpr Qt::Alignment rightEdge = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;
constexpr Qt::Alignment leftEdge = Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter;

inline QLabel* makeLabel(const QString& text, QWidget* parent, const QRect& geometry, const QFont& font,
                         Qt::Alignment align)
{
    // The parent owns the label and deletes it with itself.
    auto* l = new QLabel(text, parent);
    l->setGeometry(geometry);
    l->setFont(font);
    l->setAlignment(align);
    return l;
}

} // namespace guide::look

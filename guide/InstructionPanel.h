#pragma once
// A panel that prints lines of text one under the other, like a sheet of paper: each line
// keeps the colour it was printed in, the panel repaints its lines whenever it is uncovered,
// and the print position only moves down. Lines are Hebrew, start at the right edge, are never
// wrapped and are cut where the panel ends. Screen readers read the lines, top to bottom.

#include "core/guide/ScreenRenderer.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class InstructionPanel : public QWidget
{
    Q_OBJECT
public:
    using Line = guide::PrintedLine;

    explicit InstructionPanel(QWidget* parent = nullptr);

    void clearLines();                   // empties; print position back to the top; colour unchanged
    void printLine(const QString& text); // one line in the current colour, then one line down
    // Prints each line of a rendered screen in its colour; the colour after the last row stays.
    void print(const guide::RenderedScreen& screen);
    void setTextColour(const QColor& c) { m_colour = c; }
    QColor textColour() const { return m_colour; }
    const QList<Line>& lines() const { return m_lines; }

    // The printed lines joined by newlines, top to bottom: what a screen reader reads.
    QString plainText() const;
    // Height of one printed line in pixels, from the panel's font.
    int lineHeight() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void changed();

    QList<Line> m_lines;
    QColor m_colour = Qt::black;
};

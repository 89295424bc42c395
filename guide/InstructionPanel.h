#pragma once
// A panel that prints lines of text one under the other, like a sheet of paper: each line
// keeps the colour it was printed in, the panel repaints its lines whenever it is uncovered,
// and the print position only moves down. Lines are Hebrew, start at the right edge and are
// never wrapped; when a line is wider than the panel (or the lines are taller than it) a scroll
// bar appears and the panel scrolls, the horizontal one from the right edge towards the left.
// The text can be enlarged and shrunk. Screen readers read the lines, top to bottom, with each
// line's colour.

#include "core/guide/ScreenRenderer.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

class QScrollBar;

class InstructionPanel : public QWidget
{
    Q_OBJECT
public:
    using Line = guide::PrintedLine;

    // A stretch of one printed line marked as found.
    struct Highlight {
        int line = -1;
        int start = 0;
        int length = 0;
        bool operator==(const Highlight&) const = default;
    };

    static constexpr int minZoom = -2;
    static constexpr int maxZoom = 9;

    explicit InstructionPanel(QWidget* parent = nullptr);

    void clearLines();                   // empties; print position back to the top; colour unchanged
    void printLine(const QString& text); // one line in the current colour, then one line down
    // Prints each line of a rendered screen in its colour; the colour after the last row stays.
    void print(const guide::RenderedScreen& screen);
    void setTextColour(const QColor& c) { m_colour = c; }
    QColor textColour() const { return m_colour; }
    const QList<Line>& lines() const { return m_lines; }

    // Marks part of a printed line and scrolls it into view; clearing the lines removes the mark.
    void setHighlight(const Highlight& highlight);
    void clearHighlight() { setHighlight({}); }
    Highlight highlight() const { return m_highlight; }

    // Text size in steps from the normal size (0); each step is two points.
    void setZoom(int steps);
    int zoom() const { return m_zoom; }
    QFont textFont() const;

    // The printed lines joined by newlines, top to bottom: what a screen reader reads.
    QString plainText() const;
    // Height of one printed line in pixels, from the text font.
    int lineHeight() const;
    // Width in pixels a line takes when printed, from the text font.
    int lineWidth(int line) const;
    // The part of the panel the lines are printed on (less the scroll bars).
    QRect textArea() const;
    // Where a line is drawn now, in panel coordinates (its full width, scrolled).
    QRect lineRect(int line) const;

    QScrollBar* horizontalScrollBar() const { return m_horizontalBar; }
    QScrollBar* verticalScrollBar() const { return m_verticalBar; }

Q_SIGNALS:
    void zoomChanged(int steps);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void changed();
    void layOutScrollBars();
    QRectF highlightRect(int line) const;

    static constexpr int margin = 4;

    QList<Line> m_lines;
    QList<int> m_widths; // printed width of each line, in the text font
    QColor m_colour = Qt::black;
    Highlight m_highlight;
    int m_zoom = 0;
    QScrollBar* m_horizontalBar = nullptr;
    QScrollBar* m_verticalBar = nullptr;
};

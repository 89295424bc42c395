/*
 * Implements the printed-lines panel. Each printLine appends the text with the current colour and
 * caches its pixel width in the zoomed text font. Every change goes through changed(), which lays
 * out the scroll bars, repaints and tells screen readers. The cached widths and the line height
 * set whether each bar shows and its range; painting and lineRect place each line flush right and
 * shift it by the two bar values. Zoom and font changes re-measure every width, and an
 * accessibility factory, installed once per process, exposes the lines as one text with a colour
 * attribute per line.
 */
#include "guide/InstructionPanel.h"

#include "widgets/Twips.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>
#include <QWheelEvent>

#include <algorithm>

namespace
{

// Lets assistive technology read the printed lines as one text, lines separated by newlines,
// each line with its colour as the text attribute "color" (a line's newline belongs to it).
class PanelAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    // Reported as static text; screen readers reach the lines through the text interface handed
    // out by interface_cast.
    explicit PanelAccessible(InstructionPanel* panel) : QAccessibleWidget(panel, QAccessible::StaticText) {}

    InstructionPanel* panel() const { return static_cast<InstructionPanel*>(widget()); }

    // Only the text interface is served here; every other interface type is left to the widget
    // base class.
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        // The Value is rebuilt from the lines on each request, so it always matches what is
        // printed.
        if (t == QAccessible::Value)
            return panel()->plainText();
        return QAccessibleWidget::text(t);
    }

    // QAccessibleTextInterface
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    // The panel has no selection and no cursor: counts and positions are zero and the setters do
    // nothing.
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = panel()->plainText();
        // Offsets are clamped, so a request past the end gives a shorter or empty string; for
        // example (5, 100) on a 12-character text gives characters 5 to 11.
        startOffset = std::clamp(startOffset, 0, int(all.size()));
        endOffset = std::clamp(endOffset, startOffset, int(all.size()));
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(panel()->plainText().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        // Walks the lines, each taking its length plus one for its newline, to find the line
        // holding offset. For lines of 2 and 3 characters the ranges are 0 to 3 and 3 to 7; offset
        // 4 lies in the second and is reported as 3 to 6, because characterCount is 6 (the joined
        // text has no final newline).
        const QList<InstructionPanel::Line>& lines = panel()->lines();
        int lineStart = 0;
        for (const InstructionPanel::Line& line : lines) {
            const int lineEnd = lineStart + int(line.text.size()) + 1; // with its newline
            if (offset >= lineStart && offset < lineEnd) {
                *startOffset = lineStart;
                *endOffset = std::min(lineEnd, characterCount());
                const QColor c = line.colour;
                return QStringLiteral("color:rgb(%1,%2,%3);").arg(c.red()).arg(c.green()).arg(c.blue());
            }
            lineStart = lineEnd;
        }
        // A negative offset, or one past the last line, gets no attributes, with start and end
        // both left at offset.
        return {};
    }
};

// Qt asks this for each object that needs an interface; returning null for anything but a panel
// leaves other objects to the other factories and the defaults.
QAccessibleInterface* panelAccessibleFactory(const QString&, QObject* object)
{
    if (auto* panel = qobject_cast<InstructionPanel*>(object))
        return new PanelAccessible(panel);
    return nullptr;
}

} // namespace

InstructionPanel::InstructionPanel(QWidget* parent) : QWidget(parent)
{
    // The lambda runs only once per process, so the factory is installed once however many panels
    // are made.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(panelAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);

    // The base font is 12 points; textFont() adds the zoom on top of it. This setFont raises a
    // font change before the bars exist, which layOutScrollBars allows for.
    setFont(arialFont(12));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    // Keyboard users scroll the panel with the arrow keys, Home and End, Page Up and Page Down.
    setFocusPolicy(Qt::StrongFocus);

    // The bars are plain children placed by hand in layOutScrollBars, and both start hidden until
    // content overflows.
    m_horizontalBar = new QScrollBar(Qt::Horizontal, this);
    m_horizontalBar->setObjectName(QStringLiteral("hsbText"));
    // Hebrew lines start at the right: the bar starts there and moves towards the left.
    m_horizontalBar->setLayoutDirection(Qt::RightToLeft);
    m_verticalBar = new QScrollBar(Qt::Vertical, this);
    m_verticalBar->setObjectName(QStringLiteral("vsbText"));
    for (QScrollBar* bar : {m_horizontalBar, m_verticalBar}) {
        // The bars never take focus, so the keys reach the panel's keyPressEvent, which drives
        // them.
        bar->setFocusPolicy(Qt::NoFocus);
        bar->hide();
        // Scrolling only repaints, because painting reads the bar values directly.
        connect(bar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    }
}

void InstructionPanel::clearLines()
{
    m_lines.clear();
    m_widths.clear();
    // The mark is reset so it cannot point at a line index that no longer exists; the current
    // colour is kept.
    m_highlight = {};
    changed();
}

void InstructionPanel::printLine(const QString& text)
{
    m_lines.append({text, m_colour});
    // The width is cached in the current zoomed font, so layout and painting need not re-measure;
    // setZoom and font changes recompute it.
    m_widths.append(QFontMetrics(textFont()).horizontalAdvance(text));
    changed();
}

void InstructionPanel::print(const guide::RenderedScreen& screen)
{
    for (const Line& line : screen.lines) {
        setTextColour(line.colour);
        printLine(line.text);
    }
    // The screen's end colour stays current, so later printLine calls continue in it.
    setTextColour(screen.endColour);
}

void InstructionPanel::setHighlight(const Highlight& highlight)
{
    m_highlight = highlight;
    // A mark on a line that is not printed is stored but not scrolled to.
    if (m_highlight.line >= 0 && m_highlight.line < m_lines.size()) {
        const QRectF r = highlightRect(m_highlight.line);
        const QRect area = textArea();
        // Bring the marked text into view: its line vertically, the mark itself sideways.
        const int h = lineHeight();
        const int top = m_highlight.line * h;
        if (top < m_verticalBar->value())
            m_verticalBar->setValue(top);
        else if (top + h > m_verticalBar->value() + area.height())
            m_verticalBar->setValue(top + h - area.height());
        // A larger horizontal value shifts the lines right (see lineRect). A mark cut off on the
        // left therefore needs a larger value, with a margin of slack, and one past the right edge
        // needs a smaller value; setValue clamps to the range.
        if (r.left() < area.left())
            m_horizontalBar->setValue(m_horizontalBar->value() + int(area.left() - r.left()) + margin);
        else if (r.right() > area.right() + 1)
            m_horizontalBar->setValue(m_horizontalBar->value() - int(r.right() - area.right()) - margin);
    }
    update();
}

QFont InstructionPanel::textFont() const
{
    QFont f = font();
    // Each step is two points: on a 12-point font, zoom -2 gives 8 points and zoom 9 gives 30.
    f.setPointSizeF(f.pointSizeF() + 2 * m_zoom);
    return f;
}

void InstructionPanel::setZoom(int steps)
{
    // Clamped to minZoom..maxZoom; an unchanged value returns early, so zoomChanged is emitted
    // only on a real change.
    steps = std::clamp(steps, minZoom, maxZoom);
    if (steps == m_zoom)
        return;
    m_zoom = steps;
    // The widths are re-measured before layout because the bar ranges depend on them.
    const QFontMetrics fm(textFont());
    for (int i = 0; i < m_lines.size(); ++i)
        m_widths[i] = fm.horizontalAdvance(m_lines.at(i).text);
    layOutScrollBars();
    update();
    Q_EMIT zoomChanged(m_zoom);
}

int InstructionPanel::lineWidth(int line) const
{
    // value() gives 0 for a line index out of range.
    return m_widths.value(line);
}

QRect InstructionPanel::textArea() const
{
    QRect r = rect();
    // isVisibleTo(this) looks at the bar's own visibility, so the result holds before the panel is
    // shown. The vertical bar sits at the left, so the text area starts just right of it.
    if (m_verticalBar->isVisibleTo(this))
        r.setLeft(m_verticalBar->geometry().right() + 1);
    if (m_horizontalBar->isVisibleTo(this))
        r.setBottom(m_horizontalBar->geometry().top() - 1);
    return r;
}

QRect InstructionPanel::lineRect(int line) const
{
    const QRect area = textArea();
    const int h = lineHeight();
    const int right = area.right() + 1 - margin + m_horizontalBar->value();
    return QRect(right - lineWidth(line), area.top() + line * h - m_verticalBar->value(), lineWidth(line), h);
}

QRectF InstructionPanel::highlightRect(int line) const
{
    const QString& text = m_lines.at(line).text;
    // Lays the line out as one unwrapped right-to-left line, so cursorToX turns character
    // positions into x offsets from the layout's left end.
    QTextLayout layout(text, textFont());
    QTextOption opt(Qt::AlignLeft | Qt::AlignAbsolute);
    opt.setWrapMode(QTextOption::NoWrap);
    opt.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(opt);
    layout.beginLayout();
    QTextLine tl = layout.createLine();
    tl.setNumColumns(int(text.size()));
    layout.endLayout();
    // Clamped so that a mark longer than its line stays inside the text; a length of 0 gives zero
    // width.
    const int from = std::clamp(m_highlight.start, 0, int(text.size()));
    const int to = std::clamp(m_highlight.start + m_highlight.length, from, int(text.size()));
    const qreal x1 = tl.cursorToX(from), x2 = tl.cursorToX(to);
    const QRect r = lineRect(line);
    // the line is printed flush with its right end; the layout measures from its left end
    const qreal left = r.right() + 1 - tl.naturalTextWidth();
    // In right-to-left text x2 can lie left of x1, hence min and abs.
    return QRectF(left + std::min(x1, x2), r.top(), std::abs(x2 - x1), r.height());
}

void InstructionPanel::layOutScrollBars()
{
    // Font changes raised by the constructor arrive before the bars are created.
    if (!m_verticalBar)
        return; // still being built
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_verticalBar);
    const int widest = m_widths.isEmpty() ? 0 : *std::max_element(m_widths.cbegin(), m_widths.cend());
    const int contentWidth = widest + 2 * margin;
    const int contentHeight = int(m_lines.size()) * lineHeight();
    bool across = false, down = false;
    // Each bar's presence shrinks the room in the other direction, and three passes settle this.
    // For example, take a 300×200 panel, a bar extent of 16 and content 290×210. The first pass
    // gives down only; the second gives across, since 290 > 284; the third pass confirms both.
    for (int pass = 0; pass < 3; ++pass) { // each bar takes room from the other direction
        across = contentWidth > width() - (down ? extent : 0);
        down = contentHeight > height() - (across ? extent : 0);
    }
    // The vertical bar runs down the left; the horizontal bar runs along the bottom, starting
    // right of the vertical bar.
    const int barLeft = down ? extent : 0;
    m_verticalBar->setGeometry(0, 0, extent, height() - (across ? extent : 0));
    m_horizontalBar->setGeometry(barLeft, height() - extent, width() - barLeft, extent);
    m_verticalBar->setVisible(down);
    m_horizontalBar->setVisible(across);
    const QRect area = textArea();
    // The range is the content width less the visible width, or zero with no bar; setRange pulls
    // the value back inside the range.
    m_horizontalBar->setRange(0, across ? contentWidth - area.width() : 0);
    m_horizontalBar->setPageStep(area.width());
    // One step is three average characters wide, and never less than one pixel.
    m_horizontalBar->setSingleStep(std::max(1, QFontMetrics(textFont()).averageCharWidth() * 3));
    m_verticalBar->setRange(0, down ? contentHeight - area.height() : 0);
    m_verticalBar->setPageStep(area.height());
    m_verticalBar->setSingleStep(lineHeight());
}

void InstructionPanel::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    layOutScrollBars();
}

void InstructionPanel::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // A font change alters textFont(), so every cached width and the line height change with it.
    if (e->type() == QEvent::FontChange) {
        const QFontMetrics fm(textFont());
        for (int i = 0; i < m_lines.size(); ++i)
            m_widths[i] = fm.horizontalAdvance(m_lines.at(i).text);
        layOutScrollBars();
    }
}

void InstructionPanel::keyPressEvent(QKeyEvent* e)
{
    // The arrows move the text the way they point on the screen: Left shows more of the left
    // side, where a right-to-left line continues.
    QScrollBar* across = m_horizontalBar;
    QScrollBar* down = m_verticalBar;
    switch (e->key()) {
    case Qt::Key_Left:
        across->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Qt::Key_Right:
        across->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Up:
        down->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Down:
        down->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Qt::Key_PageUp:
        down->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        down->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    case Qt::Key_Home: // the start of the lines: the right edge, the top
        across->setValue(across->minimum());
        // Plain Home moves only sideways; with Ctrl it also goes to the top.
        if (e->modifiers() & Qt::ControlModifier)
            down->setValue(down->minimum());
        break;
    case Qt::Key_End: // the end of the longest line: the left edge
        across->setValue(across->maximum());
        if (e->modifiers() & Qt::ControlModifier)
            down->setValue(down->maximum());
        break;
    default:
        // Unhandled keys go to the base class, so they can reach the parent.
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
}

void InstructionPanel::wheelEvent(QWheelEvent* e)
{
    // The wheel scrolls down the lines; sideways (or with Shift, or with no lines hidden below)
    // it scrolls along them.
    const bool sideways =
        e->angleDelta().x() != 0 || (e->modifiers() & Qt::ShiftModifier) || !m_verticalBar->isVisibleTo(this);
    QScrollBar* bar = sideways ? m_horizontalBar : m_verticalBar;
    // With no bar to move, the event is ignored so that the parent can scroll instead.
    if (!bar->isVisibleTo(this)) {
        e->ignore();
        return;
    }
    // Turning the wheel down, or tilting it left, moves on: down the lines, left along them.
    const QPoint d = e->angleDelta();
    // A wheel notch is 120 units, so each notch moves one single step. A notch down (y -120) gives
    // delta 120, which is one line down; a trackpad delta of 30 with a step of 20 moves 5 pixels.
    const int delta = d.x() != 0 ? d.x() : -d.y();
    bar->setValue(bar->value() + delta * bar->singleStep() / 120);
    e->accept();
}

void InstructionPanel::changed()
{
    layOutScrollBars();
    update();
    // The event is built only while an assistive client is listening.
    if (QAccessible::isActive()) {
        QAccessibleEvent ev(this, QAccessible::ValueChanged);
        QAccessible::updateAccessibility(&ev);
    }
}

QString InstructionPanel::plainText() const
{
    QStringList texts;
    texts.reserve(m_lines.size());
    for (const Line& l : m_lines)
        texts.append(l.text);
    // There is no trailing newline, and an empty panel gives an empty string.
    return texts.join(QLatin1Char('\n'));
}

int InstructionPanel::lineHeight() const
{
    return QFontMetrics(textFont()).height();
}

void InstructionPanel::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.setFont(textFont());
    const QRect area = textArea();
    // The clip covers both the damaged region and the text area, so no line paints under the
    // scroll bars.
    p.setClipRect(e->rect() & area);
    QTextOption opt(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
    opt.setWrapMode(QTextOption::NoWrap);
    opt.setTextDirection(Qt::RightToLeft);
    const int h = lineHeight();
    const int right = area.right() + 1 - margin + m_horizontalBar->value();
    for (int i = 0; i < m_lines.size(); ++i) {
        // flush right; a line wider than the panel runs on past its left edge
        const QRect r(area.left(), area.top() + i * h - m_verticalBar->value(), right - area.left(), h);
        // Lines are ordered top to bottom, so the first line below the area ends the loop.
        if (r.top() >= area.bottom() + 1)
            break;
        if (r.bottom() < area.top() || !r.intersects(e->rect()) || m_lines.at(i).text.isEmpty())
            continue;
        // The mark is filled before the text, so the text is drawn over it.
        if (i == m_highlight.line && m_highlight.length > 0)
            p.fillRect(highlightRect(i), QColor(255, 255, 0));
        p.setPen(m_lines.at(i).colour);
        p.drawText(QRectF(r), m_lines.at(i).text, opt);
    }
}

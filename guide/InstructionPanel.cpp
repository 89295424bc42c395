#include "guide/InstructionPanel.h"

#include "widgets/Twips.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QTextOption>

namespace
{

// Lets assistive technology read the printed lines as one text, lines separated by newlines.
class PanelAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit PanelAccessible(InstructionPanel* panel) : QAccessibleWidget(panel, QAccessible::StaticText) {}

    InstructionPanel* panel() const { return static_cast<InstructionPanel*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return panel()->plainText();
        return QAccessibleWidget::text(t);
    }

    // QAccessibleTextInterface
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = panel()->plainText();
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
        return {};
    }
};

QAccessibleInterface* panelAccessibleFactory(const QString&, QObject* object)
{
    if (auto* panel = qobject_cast<InstructionPanel*>(object))
        return new PanelAccessible(panel);
    return nullptr;
}

} // namespace

InstructionPanel::InstructionPanel(QWidget* parent) : QWidget(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(panelAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);

    setFont(arialFont(12));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
}

void InstructionPanel::clearLines()
{
    m_lines.clear();
    changed();
}

void InstructionPanel::printLine(const QString& text)
{
    m_lines.append({text, m_colour});
    changed();
}

void InstructionPanel::print(const guide::RenderedScreen& screen)
{
    for (const Line& line : screen.lines) {
        setTextColour(line.colour);
        printLine(line.text);
    }
    setTextColour(screen.endColour);
}

void InstructionPanel::changed()
{
    update();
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
    return texts.join(QLatin1Char('\n'));
}

int InstructionPanel::lineHeight() const
{
    return fontMetrics().height();
}

void InstructionPanel::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.setFont(font());
    p.setClipRect(e->rect());
    QTextOption opt(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
    opt.setWrapMode(QTextOption::NoWrap);
    opt.setTextDirection(Qt::RightToLeft);
    const int h = lineHeight();
    const int margin = 4;
    for (int i = 0; i < m_lines.size(); ++i) {
        const QRect r(0, i * h, width() - margin, h);
        if (r.top() >= height())
            break; // the panel does not scroll: lines below the bottom edge are not seen
        if (!r.intersects(e->rect()) || m_lines.at(i).text.isEmpty())
            continue;
        p.setPen(m_lines.at(i).colour);
        p.drawText(QRectF(r), m_lines.at(i).text, opt);
    }
}

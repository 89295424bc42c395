#include "widgets/ValueDirection.h"

#include "core/common/TextDirection.h"

#include <QLabel>
#include <QStyle>

namespace
{
// The alignment with its horizontal side fixed on screen, for a widget laid out in direction.
Qt::Alignment onScreen(Qt::LayoutDirection direction, Qt::Alignment alignment)
{
    return QStyle::visualAlignment(direction, alignment) | Qt::AlignAbsolute;
}
} // namespace

void ValueDirectionDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const Qt::LayoutDirection wanted = textdirection::of(option->text);
    option->text = textdirection::shown(option->text);
    if (option->text.isEmpty() || wanted == option->direction)
        return;
    option->displayAlignment = onScreen(option->direction, option->displayAlignment);
    option->direction = wanted;
}

namespace valuedirection
{

void setLabelValue(QLabel* label, const QString& text)
{
    // The side the label's text sits on, as the window's direction places it.
    const Qt::LayoutDirection windowDirection =
        label->parentWidget() ? label->parentWidget()->layoutDirection() : label->layoutDirection();
    Qt::Alignment alignment = label->alignment();
    if (!(alignment & Qt::AlignAbsolute))
        alignment = onScreen(windowDirection, alignment);
    label->setAlignment(alignment);
    label->setLayoutDirection(text.isEmpty() ? windowDirection : textdirection::of(text));
    label->setText(textdirection::shown(text));
}

} // namespace valuedirection

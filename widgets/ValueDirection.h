#pragma once
// Values shown in right-to-left windows in the direction they read: a telephone number or an
// e-mail address in a grid cell or a label is laid out left to right ("+972-52-1112222" keeps
// its "+" in front), a Hebrew text right to left. The cell or label keeps its side: a value
// aligned to the right edge stays at the right edge whatever its own direction.

#include <QStyledItemDelegate>

class QLabel;

// An item delegate that lays out each cell's text in the text's own direction.
class ValueDirectionDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

namespace valuedirection
{
// Sets a plain-text label's text and lays it out in the text's direction, keeping the label's
// alignment where it is on screen.
void setLabelValue(QLabel* label, const QString& text);
} // namespace valuedirection

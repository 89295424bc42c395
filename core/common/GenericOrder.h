#pragma once
// The one order in which the program sorts a column of texts, shared by the grid's heading
// sort and the directory's listing: numbers before any other text, numbers by value, other
// text by its characters. Sorting stays stable, so equal keys keep their order.

#include <QString>

namespace genericorder
{

struct Key {
    double number = 0;
    bool isNumber = false;
};

// The sort key of one text: a number when the whole text (spaces around it aside) is ASCII
// digits with an optional leading minus and at most one decimal point.
Key keyOf(const QString& text);

// Negative, zero or positive as a sorts before, with or after b; the texts break ties
// between two texts that are not numbers.
int compare(const Key& a, const QString& textA, const Key& b, const QString& textB);

} // namespace genericorder

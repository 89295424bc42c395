#pragma once
// The one order in which the program sorts a column of texts, shared by the directory, the
// phone book and the grids: numbers before any other text, numbers by value, other text in
// the Hebrew (Israel) collation (Hebrew letters in the order of the alphabet with the final
// forms beside their letters, Hebrew before Latin, Latin without regard to case first),
// whatever the process locale is. Sorting stays stable, so equal keys keep their order.

#include <QCollator>
#include <QCollatorSortKey>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

namespace genericorder
{

struct Key {
    double number = 0;
    bool isNumber = false;
};

// The sort key of one text: a number when the whole text (spaces around it aside) is ASCII
// digits with an optional leading minus and at most one decimal point.
Key keyOf(const QString& text);
// The same key from the text's UTF-8 bytes.
Key keyOfUtf8(QByteArrayView bytes);

// The collation of every text that is not a number.
QCollator collator();

// Negative, zero or positive as a sorts before, with or after b. Two texts that collate
// alike but differ are told apart by their characters, so that the order is always the same.
int compare(const Key& a, const QString& textA, const Key& b, const QString& textB);

// For each text, its place in the ascending order of all of them: texts that compare equal
// share a place, and a later text's place is greater than an earlier one's exactly when it
// sorts after it. Sorting many rows compares these places instead of collating each pair.
std::vector<int> ranks(const QList<QString>& texts);

// The same places, for a column sorted again and again as its rows change: the collation
// keys of the texts seen at the previous call are kept, so only new texts are collated.
class Ranker
{
public:
    std::vector<int> ranks(const QList<QString>& texts);
    // The same for count texts given by their UTF-8 bytes: a number is read from its bytes,
    // and only the other texts are made into strings to be collated.
    std::vector<int> ranks(qsizetype count, const std::function<QByteArrayView(qsizetype)>& utf8At);

private:
    std::vector<int> ranks(qsizetype count, const std::function<Key(qsizetype)>& keyAt,
                           const std::function<QString(qsizetype)>& textAt);

    QHash<QString, QCollatorSortKey> m_keys;
};

// The indexes of texts in ascending or descending order; equal texts keep their order. A
// ranker kept by the caller saves collating the texts it has seen before.
QList<int> sortedOrder(const QList<QString>& texts, bool ascending, Ranker* ranker = nullptr);

} // namespace genericorder

#include "core/common/GenericOrder.h"

#include <QCollatorSortKey>
#include <QLocale>
#include <algorithm>
#include <bit>
#include <numeric>

namespace genericorder
{

namespace
{
// A number is written with ASCII digits only: an optional leading minus, digits, and at most
// one decimal point. Words the number parser would also take ("Nan", "Inf", "1e3", "0x10")
// are text.
bool readNumber(QStringView t, double* value)
{
    if (t.startsWith(u'-'))
        t = t.mid(1);
    int digits = 0;
    int points = 0;
    for (const QChar c : t) {
        if (c == u'.')
            ++points;
        else if (c >= u'0' && c <= u'9')
            ++digits;
        else
            return false;
    }
    if (digits == 0 || points > 1)
        return false;
    bool ok = false;
    *value = t.toDouble(&ok);
    return ok;
}

// One collator per thread: a collator is not safe to share between threads.
QCollator& sharedCollator()
{
    thread_local QCollator c = collator();
    return c;
}

// A number and its row, sorted by a key whose unsigned order is the numbers' order; equal
// numbers (-0 and 0 too) have equal keys.
struct NumberRow {
    quint64 key = 0;
    int row = 0;
};

NumberRow numberRow(double value, int row)
{
    const auto bits = std::bit_cast<quint64>(value == 0 ? 0.0 : value);
    return {bits >> 63 ? ~bits : bits | (quint64(1) << 63), row};
}

// Sorts by key, the order of equal keys aside: a radix sort, 16 bits at a time, that skips
// the digits every key shares (the high bits of small whole numbers).
void sortByKey(std::vector<NumberRow>& items)
{
    std::vector<NumberRow> sorted(items.size());
    std::vector<std::size_t> start((1 << 16) + 1);
    for (int shift = 0; shift < 64; shift += 16) {
        std::fill(start.begin(), start.end(), 0);
        for (const NumberRow& it : items)
            ++start[((it.key >> shift) & 0xFFFF) + 1];
        if (std::find(start.begin(), start.end(), items.size()) != start.end())
            continue; // every key has the same digit here
        std::partial_sum(start.begin(), start.end(), start.begin());
        for (const NumberRow& it : items)
            sorted[start[(it.key >> shift) & 0xFFFF]++] = it;
        items.swap(sorted);
    }
}

int sign(double d)
{
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}
} // namespace

Key keyOf(const QString& s)
{
    // Plain digit strings (the usual case) are read directly.
    if (!s.isEmpty() && s.size() <= 15) {
        double v = 0;
        bool digits = true;
        for (const QChar c : s) {
            const char16_t u = c.unicode();
            if (u < u'0' || u > u'9') {
                digits = false;
                break;
            }
            v = v * 10 + (u - u'0');
        }
        if (digits)
            return {v, true};
    }
    const QStringView t = QStringView(s).trimmed();
    double v = 0;
    if (!readNumber(t, &v))
        return {};
    // The minus belongs to the value.
    return {t.startsWith(u'-') ? -v : v, true};
}

Key keyOfUtf8(QByteArrayView bytes)
{
    // Plain digit strings (the usual case) are read from the bytes; anything else as text.
    if (!bytes.isEmpty() && bytes.size() <= 15) {
        double v = 0;
        bool digits = true;
        for (const char c : bytes) {
            if (c < '0' || c > '9') {
                digits = false;
                break;
            }
            v = v * 10 + (c - '0');
        }
        if (digits)
            return {v, true};
    }
    return keyOf(QString::fromUtf8(bytes));
}

QCollator collator()
{
    // An explicit locale: under the C locale Qt falls back to plain code-point order.
    QCollator c(QLocale(QLocale::Hebrew, QLocale::Israel));
    c.setCaseSensitivity(Qt::CaseSensitive);
    c.setNumericMode(false);
    c.setIgnorePunctuation(false);
    return c;
}

int compare(const Key& a, const QString& textA, const Key& b, const QString& textB)
{
    if (a.isNumber && b.isNumber)
        return sign(a.number - b.number);
    if (a.isNumber != b.isNumber)
        return a.isNumber ? -1 : 1;
    if (const int c = sharedCollator().compare(textA, textB); c != 0)
        return c;
    return textA.compare(textB);
}

std::vector<int> ranks(const QList<QString>& texts)
{
    return Ranker().ranks(texts);
}

std::vector<int> Ranker::ranks(const QList<QString>& texts)
{
    return ranks(
        texts.size(), [&texts](qsizetype i) { return keyOf(texts.at(i)); },
        [&texts](qsizetype i) { return texts.at(i); });
}

std::vector<int> Ranker::ranks(qsizetype count, const std::function<QByteArrayView(qsizetype)>& utf8At)
{
    return ranks(
        count, [&utf8At](qsizetype i) { return keyOfUtf8(utf8At(i)); },
        [&utf8At](qsizetype i) { return QString::fromUtf8(utf8At(i)); });
}

std::vector<int> Ranker::ranks(qsizetype count, const std::function<Key(qsizetype)>& keyAt,
                               const std::function<QString(qsizetype)>& textAt)
{
    const auto n = std::size_t(std::max<qsizetype>(count, 0));
    // Numbers come first, by value.
    std::vector<NumberRow> numbers;
    numbers.reserve(n);
    // The other texts are collated once each, into byte-comparable keys; the keys of texts
    // seen at the previous call are reused.
    std::vector<int> others;
    std::vector<QString> otherTexts;
    std::vector<QCollatorSortKey> collated; // one per distinct text
    std::vector<std::size_t> keyOfOther;    // per other text, its collated key
    QHash<QString, std::size_t> slot;
    QCollator& coll = sharedCollator();
    for (std::size_t i = 0; i < n; ++i) {
        const Key key = keyAt(qsizetype(i));
        if (key.isNumber) {
            numbers.push_back(numberRow(key.number, int(i)));
            continue;
        }
        QString text = textAt(qsizetype(i));
        auto found = slot.constFind(text);
        if (found == slot.constEnd()) {
            const auto old = m_keys.constFind(text);
            collated.push_back(old != m_keys.constEnd() ? *old : coll.sortKey(text));
            found = slot.insert(text, collated.size() - 1);
        }
        others.push_back(int(i));
        keyOfOther.push_back(*found);
        otherTexts.push_back(std::move(text));
    }
    std::vector<int> rank(n);
    int place = 0;
    sortByKey(numbers);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0 && numbers[i - 1].key != numbers[i].key)
            ++place;
        rank[std::size_t(numbers[i].row)] = place;
    }
    if (!numbers.empty())
        ++place;
    auto cmp = [&](std::size_t a, std::size_t b) {
        if (const int c = collated[keyOfOther[a]].compare(collated[keyOfOther[b]]); c != 0)
            return c;
        return otherTexts[a].compare(otherTexts[b]);
    };
    std::vector<std::size_t> order(others.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return cmp(a, b) < 0; });
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && cmp(order[i - 1], order[i]) != 0)
            ++place;
        rank[std::size_t(others[order[i]])] = place;
    }
    m_keys.clear();
    for (auto it = slot.constBegin(); it != slot.constEnd(); ++it)
        m_keys.insert(it.key(), collated[it.value()]);
    return rank;
}

QList<int> sortedOrder(const QList<QString>& texts, bool ascending, Ranker* ranker)
{
    const std::vector<int> rank = ranker ? ranker->ranks(texts) : ranks(texts);
    QList<int> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return ascending ? rank[std::size_t(a)] < rank[std::size_t(b)]
                         : rank[std::size_t(a)] > rank[std::size_t(b)];
    });
    return order;
}

} // namespace genericorder

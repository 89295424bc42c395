#include "core/common/GenericOrder.h"

#include <QCollatorSortKey>
#include <QLocale>
#include <algorithm>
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
    const auto n = std::size_t(texts.size());
    std::vector<Key> keys(n);
    // Texts that are not numbers are collated once each, into byte-comparable keys; the keys
    // of texts seen at the previous call are reused.
    std::vector<QCollatorSortKey> collated; // one per distinct text
    std::vector<std::size_t> keyOfRow(n, 0);
    QHash<QString, std::size_t> slot;
    QCollator& coll = sharedCollator();
    for (std::size_t i = 0; i < n; ++i) {
        const QString& text = texts.at(qsizetype(i));
        keys[i] = keyOf(text);
        if (keys[i].isNumber)
            continue;
        auto found = slot.constFind(text);
        if (found == slot.constEnd()) {
            const auto old = m_keys.constFind(text);
            collated.push_back(old != m_keys.constEnd() ? *old : coll.sortKey(text));
            found = slot.insert(text, collated.size() - 1);
        }
        keyOfRow[i] = *found;
    }
    auto cmp = [&](std::size_t a, std::size_t b) {
        if (keys[a].isNumber && keys[b].isNumber)
            return sign(keys[a].number - keys[b].number);
        if (keys[a].isNumber != keys[b].isNumber)
            return keys[a].isNumber ? -1 : 1;
        if (const int c = collated[keyOfRow[a]].compare(collated[keyOfRow[b]]); c != 0)
            return c;
        return texts.at(qsizetype(a)).compare(texts.at(qsizetype(b)));
    };
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return cmp(a, b) < 0; });
    std::vector<int> rank(n);
    int place = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && cmp(order[i - 1], order[i]) != 0)
            ++place;
        rank[order[i]] = place;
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

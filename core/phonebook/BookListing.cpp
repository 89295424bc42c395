#include "core/phonebook/BookListing.h"

#include "core/common/GenericOrder.h"

#include <QCollatorSortKey>
#include <algorithm>
#include <numeric>
#include <vector>

BookListing::BookListing() : m_collator(collator()) {}

QCollator BookListing::collator()
{
    return genericorder::collator();
}

void BookListing::fill(const QStringList& namesInRecordOrder)
{
    const int n = int(namesInRecordOrder.size());
    // One sort key per name, so that ordering compares bytes rather than collating twice
    // per comparison; keys of names seen at the previous fill are reused.
    QHash<QString, QCollatorSortKey> keptKeys;
    keptKeys.reserve(n);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(n);
    for (const QString& name : namesInRecordOrder) {
        auto kept = keptKeys.constFind(name);
        if (kept == keptKeys.constEnd()) {
            auto old = m_keys.constFind(name);
            kept = keptKeys.insert(name, old != m_keys.constEnd() ? *old : m_collator.sortKey(name));
        }
        keys.push_back(*kept);
    }
    m_keys = std::move(keptKeys);

    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = keys[a].compare(keys[b]);
        if (c != 0)
            return c < 0;
        // Names that collate alike but are not the same text still get a fixed order.
        return namesInRecordOrder.at(a) < namesInRecordOrder.at(b);
    });
    m_entries.clear();
    m_entries.reserve(n);
    for (int pos : order)
        m_entries.append(BookEntry{namesInRecordOrder.at(pos), pos});
}

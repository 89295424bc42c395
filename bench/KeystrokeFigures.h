#pragma once
// The figures the search benchmarks print for a run of keystrokes: the median, the 95th
// percentile and the worst time of one keystroke.

#include <QList>
#include <algorithm>

struct KeystrokeFigures {
    double median, p95, worst; // milliseconds
    int keystrokes;
};

inline KeystrokeFigures keystrokeFigures(QList<qint64> nanos)
{
    std::sort(nanos.begin(), nanos.end());
    const auto at = [&](double q) { return double(nanos.at(qsizetype(q * double(nanos.size() - 1)))) / 1e6; };
    return {at(0.5), at(0.95), double(nanos.last()) / 1e6, int(nanos.size())};
}

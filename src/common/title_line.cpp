/*
 * Groups titles into lines by overlapping heights, and spaces the titles of one line within an
 * area. Grouping works on indexes sorted by anchor. Fitting settles every title's share of the
 * width first, then sweeps from the right to pull titles clear of their neighbours, then from the
 * left to keep them inside the area.
 */
#include "common/title_line.h"

#include <algorithm>
#include <numeric>

QVector<QVector<int>> titleLines(const QVector<LineTitle>& titles) {
    QVector<int> order(titles.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return titles[a].anchor < titles[b].anchor; });
    QVector<QVector<int>> lines;
    for (int i : order) {
        const LineTitle& title = titles[i];
        const auto sameLine = [&](const QVector<int>& line) {
            for (int j : line)
                if (titles[j].top < title.top + title.height &&
                    title.top < titles[j].top + titles[j].height)
                    return true;
            return false;
        };
        auto line = std::find_if(lines.begin(), lines.end(), sameLine);
        if (line == lines.end())
            lines.push_back({i});
        else
            line->push_back(i);
    }
    return lines;
}

namespace {

QVector<double> titleShares(const QVector<LineTitle>& line, double area) {
    const auto sharesAt = [&](double scale) {
        QVector<double> shares;
        for (const LineTitle& title : line)
            shares << std::min(title.width, std::max(title.width * scale, title.narrowest));
        return shares;
    };
    const auto total = [](const QVector<double>& shares) {
        return std::accumulate(shares.begin(), shares.end(), 0.0);
    };
    if (total(sharesAt(1)) <= area)
        return sharesAt(1);
    // Halves the range of scales 40 times. low moves only to a scale whose shares fit, so it stays
    // 0 when even the narrowest widths exceed the area.
    double low = 0, high = 1;
    for (int step = 0; step < 40; ++step) {
        const double mid = (low + high) / 2;
        (total(sharesAt(mid)) <= area ? low : high) = mid;
    }
    return sharesAt(low);
}

} // namespace

QVector<TitlePlace> fitTitleLine(const QVector<LineTitle>& line, double areaLeft,
                                 double areaRight) {
    const QVector<double> share = titleShares(line, areaRight - areaLeft);
    QVector<double> left(line.size());
    double bound = areaRight;
    // In an area from 0 to 100, widths 30 and 40 at anchors 0 and 80 give the second title min(80,
    // 60) = 60 and the first min(0, 30) = 0.
    for (int i = int(line.size()) - 1; i >= 0; --i) {
        left[i] = std::min(line[i].anchor, bound - share[i]);
        bound = left[i];
    }
    double floor = areaLeft;
    for (int i = 0; i < line.size(); ++i) {
        left[i] = std::max(left[i], floor);
        floor = left[i] + share[i];
    }
    QVector<TitlePlace> places;
    for (int i = 0; i < line.size(); ++i)
        places.push_back({left[i], (i + 1 < line.size() ? left[i + 1] : areaRight) - left[i]});
    return places;
}

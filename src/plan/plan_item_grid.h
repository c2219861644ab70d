// Where a plan page's items lie: square cells over plan coordinates, each listing the items whose
// area reaches it, so that a paint or a search of a small area visits the items near it instead
// of all of a plan's thousands. The page keeps it as its items come, go and move.
#pragma once

#include <QHash>
#include <QRect>
#include <algorithm>
#include <vector>

template <typename Item> class PlanItemGrid {
public:
    // Larger than a component or a line end, so most items lie in one to four cells.
    static constexpr int CellSize = 128;
    // An item that would be listed in more cells than this (the whole plan's drag image, a
    // legend as large as the plan) is kept apart and visited by every search instead.
    static constexpr qint64 MaxCellsPerItem = 64;

    // Lists item over area (plan coordinates); an empty area reaches no cell and nothing lists it.
    void insert(Item* item, const QRect& area) {
        if (area.isEmpty())
            return;
        if (cellCount(area) > MaxCellsPerItem) {
            wide_.push_back(item);
            return;
        }
        forCells(area, [&](qint64 key) { cells_[key].push_back(item); });
    }

    // Takes item off the cells of area, the area it was inserted with.
    void remove(Item* item, const QRect& area) {
        if (area.isEmpty())
            return;
        if (cellCount(area) > MaxCellsPerItem) {
            takeFrom(wide_, item);
            return;
        }
        forCells(area, [&](qint64 key) {
            const auto cell = cells_.find(key);
            if (cell == cells_.end())
                return;
            takeFrom(*cell, item);
            if (cell->empty())
                cells_.erase(cell);
        });
    }

    void clear() {
        cells_.clear();
        wide_.clear();
    }

    // Adds to out every item listed in a cell that area reaches, in no order; an item listed in
    // several of those cells is added once for each.
    void collect(const QRect& area, std::vector<Item*>& out) const {
        out.insert(out.end(), wide_.begin(), wide_.end());
        if (area.isEmpty())
            return;
        if (cellCount(area) > qint64(cells_.size())) {
            // An area larger than the cells in use: every listed item, read once per cell.
            for (const auto& cell : cells_)
                out.insert(out.end(), cell.begin(), cell.end());
            return;
        }
        forCells(area, [&](qint64 key) {
            const auto cell = cells_.constFind(key);
            if (cell != cells_.cend())
                out.insert(out.end(), cell->begin(), cell->end());
        });
    }

private:
    // Floor division, so that negative coordinates have cells of their own size too.
    static int cellOf(int v) { return v >= 0 ? v / CellSize : -((-qint64(v) - 1) / CellSize) - 1; }
    static qint64 keyOf(int column, int row) {
        return (qint64(row) << 32) | qint64(quint32(column));
    }
    static qint64 cellCount(const QRect& area) {
        return (qint64(cellOf(area.right())) - cellOf(area.left()) + 1) *
               (qint64(cellOf(area.bottom())) - cellOf(area.top()) + 1);
    }
    template <typename F> static void forCells(const QRect& area, F&& f) {
        const int left = cellOf(area.left()), right = cellOf(area.right());
        const int top = cellOf(area.top()), bottom = cellOf(area.bottom());
        for (int row = top; row <= bottom; ++row)
            for (int column = left; column <= right; ++column)
                f(keyOf(column, row));
    }
    static void takeFrom(std::vector<Item*>& list, Item* item) {
        const auto at = std::find(list.begin(), list.end(), item);
        if (at == list.end())
            return;
        *at = list.back();
        list.pop_back();
    }

    QHash<qint64, std::vector<Item*>> cells_;
    std::vector<Item*> wide_;
};

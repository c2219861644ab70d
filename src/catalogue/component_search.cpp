/*
 * Filters the component search table by a typed text and works out the place of the search window
 * and the width of the selector.
 */
#include "catalogue/component_search.h"

#include "platform/table/virtual_table.h"

std::function<bool(const VirtualTable&)> componentSearchTest(const QString& text) {
    // Only the search text is converted here, so the column must already be stored in upper case.
    const QString wanted = text.toUpper();
    return [wanted](const VirtualTable& row) {
        return row.asString(QStringLiteral("UpperComponentDescription")).contains(wanted);
    };
}

void applyComponentSearch(VirtualTable& search, const QString& boxText) {
    // Each switch recomputes the rows once: a new text over a filtered list only swaps the test.
    if (boxText.isEmpty() || boxText == ComponentFindPlaceholder) {
        search.setFiltered(false);
        search.setFilterPredicate(nullptr);
        return;
    }
    search.setFilterPredicate(componentSearchTest(boxText));
    search.setFiltered(true);
}

QPoint componentSearchWindowPlace(bool selectorVisible, const QRect& selector, int searchWidth,
                                  const QPoint& planArea) {
    if (!selectorVisible)
        return planArea + QPoint(20, 20);
    // With a search width of 250, a selector at 300 gives 40; one at 200 gives -60, so the window
    // goes to its right edge instead.
    int left = selector.left() - searchWidth - 10;
    if (left < 0)
        left = selector.left() + selector.width();
    return {left, selector.top()};
}

int widenedSelectorWidth(int width, int buttonWidth) {
    return width + buttonWidth + 10;
}

std::optional<int> narrowedSelectorWidth(int width, int buttonWidth) {
    // At exactly 183 the width stays.
    if (width <= 183)
        return std::nullopt;
    return width - buttonWidth - 10;
}

// The rules of the component search: which types a search text finds, where the search window
// opens, and how the component selector's width changes by a column of palette buttons.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

class VirtualTable;

inline const QString ComponentFindPlaceholder = QStringLiteral("Component Find");

// The search rows whose UpperComponentDescription (description "~" category, upper-cased)
// contains text, whatever its case. The text is plain text: quotes, "*" and every other character
// mean only themselves.
std::function<bool(const VirtualTable&)> componentSearchTest(const QString& text);

// Filters vtComponentSearch by what the search box holds: every row for an empty box or the
// placeholder, else the rows that componentSearchTest finds.
void applyComponentSearch(VirtualTable& search, const QString& boxText);

// The search window's top-left on the screen. Beside a visible selector: at its top, to its left
// with 10 pixels between, or to its right when the left would be negative; else 20 pixels into
// the plan area (its top-left on the screen).
QPoint componentSearchWindowPlace(bool selectorVisible, const QRect& selector, int searchWidth,
                                  const QPoint& planArea);

// One more column of palette buttons: width + button width + 10.
int widenedSelectorWidth(int width, int buttonWidth);
// One column less, only while the selector is wider than 183 pixels; nullopt leaves it.
std::optional<int> narrowedSelectorWidth(int width, int buttonWidth);

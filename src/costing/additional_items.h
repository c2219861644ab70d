// Rules of the additional items page as plain functions: the reference pick lists built from the
// catalogue and the supplier price matches, the designated tax text added to a description, and
// the line limit of the memos whose extra lines the documents leave out.
#pragma once

#include <QString>
#include <QStringList>

class VirtualTable;

// The placeholder of a new item's document text, until the user writes one.
inline const QString AdditionalItemPlaceholder = QStringLiteral("Document text here ...");

// "TabName : ComponentDescription" of every listed type (ShowOnList "1") by tab and description;
// the table's index order is put back, its cursor left past the last row.
QStringList componentPickList(VirtualTable& components);
// "SubComponentID : SubComponentDesc" of every cost item in the table's order.
QStringList costItemPickList(const VirtualTable& costItems);
// "ProductCode : ProductDescription" of every price match of supplier, in the table's order.
QStringList supplierCodePickList(const VirtualTable& prices, const QString& supplier);

enum class DesignatedTextResult { Added, AlreadyAdded, NoSpace };
// The description with " " and the designated text appended, when the text (without regard to
// case) is not in it yet and the result fits in size characters.
DesignatedTextResult addDesignatedText(QString& description, const QString& designated,
                                       int size = 50);

// True when text has more lines than limit (a memo's lines, as the user sees them).
bool moreLinesThan(const QString& text, int limit);

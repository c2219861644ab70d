/*
 * Keeps each cost item's supplier prices as rows of a match table, with one mark in the Selected
 * field naming the price to use. The matching functions work on the current row and on the rows
 * the filter lets through, so the table is filtered on the cost item before they run. The copy and
 * the import drop that filter inside a pass scope, because they need the matches of all cost
 * items. An import has two steps: planPriceImport turns the file's bytes into report lines and a
 * list of updates tied to bookmarks, and applyPriceImport then writes that list, using the same
 * stamp.
 */
#include "catalogue/supplier_prices.h"

#include "common/number_text.h"
#include "common/paths.h"
#include "common/text_fields.h"
#include "platform/table/table_field.h"
#include "platform/table/table_pass_scope.h"
#include "platform/table/virtual_table.h"

#include <QHash>
#include <QSet>
#include <utility>

namespace {

// The text in the Selected field of the match used for pricing; the other matches have an empty
// field there.
const QString SelectedMark = QStringLiteral("<");

// The report's fields are joined by the data file's separator: a separator inside a value would
// move the columns after it.
QString reportField(const QString& value, QChar separator) {
    // With a comma as separator, "Bolt, M8" becomes "Bolt  M8": the comma turns into a blank
    // beside the one already there, and the field count of the row stays the same.
    QString clean = value;
    clean.replace(separator, QLatin1Char(' '));
    return clean;
}

QString reportRow(const QStringList& fields, QChar separator) {
    QStringList clean;
    clean.reserve(fields.size());
    for (const QString& f : fields)
        clean.append(reportField(f, separator));
    return clean.join(separator);
}

} // namespace

bool matchPossible(const QString& viewCode, const QString& productCode) {
    // A product code with a question mark anywhere in it is refused, as is an empty code on either
    // side.
    return !viewCode.isEmpty() && !productCode.isEmpty() && !productCode.contains('?');
}

QString matchButtonCaption(const QString& viewCode, const QString& productCode) {
    if (matchPossible(viewCode, productCode))
        return "Match " + productCode + " with " + viewCode;
    return QStringLiteral("Match ... ??");
}

void filterMatchesOnCostItem(VirtualTable& prices, const QString& viewCode) {
    if (viewCode.isEmpty())
        return;
    // A predicate, so a quote in the code selects exactly that code.
    prices.setFilter(QString());
    // The code is captured by value because the table keeps the predicate and calls it after this
    // function has returned. The text filter is cleared first, so it cannot narrow the rows
    // further.
    prices.setFilterPredicate(
        [viewCode](const VirtualTable& t) { return t.asString("SubComponentIDView") == viewCode; });
    prices.setFiltered(true);
}

bool readSupplierPrice(const QString& text, Currency& price) {
    return TryStrToJobAmount(text, price);
}

CostItemRef currentCostItem(const VirtualTable& subComponents) {
    CostItemRef item;
    // Only an empty table at rest gives a blank item. In any other state the fields are read even
    // though the table counts as empty.
    if (subComponents.isEmpty() && subComponents.state() == TableState::Browse)
        return item;
    item.id = subComponents.asString("SubComponentID");
    item.viewCode = subComponents.asString("SubComponentIDView");
    item.description = subComponents.asString("SubComponentDesc");
    return item;
}

namespace {

// Shared by both ways of making a match. It leaves the marks of the other rows alone, so the
// caller decides whether the new row may carry one.
void appendMatch(VirtualTable& prices, const CostItemRef& item, const QString& supplier,
                 const DataFileRow& row, const Currency& price, const QString& stamp,
                 bool selected) {
    prices.append();
    prices.setValue("SubComponentID", item.id);
    prices.setValue("SubComponentIDView", item.viewCode);
    prices.setValue("SubComponentDescription", item.description);
    prices.setValue("Supplier", supplier);
    prices.setValue("ProductCode", row.productCode);
    prices.setValue("ProductDescription", row.description);
    prices.setValue("Units", row.unit);
    prices.fieldByName("BuyPrice").setAsCurrency(price);
    prices.setValue("LastPriceUpdate", stamp);
    prices.setValue("Selected", selected ? SelectedMark : QString());
    prices.post();
}

} // namespace

QString appendDataFileMatch(VirtualTable& prices, const CostItemRef& item, const QString& supplier,
                            const DataFileRow& row) {
    // Taken before the append, since afterwards the table would no longer be empty. The check for
    // a duplicate below covers the rows the filter shows, so the same product code may still be
    // matched with another cost item.
    const bool hadMatch = !prices.isEmpty();
    const TableField code(prices, "ProductCode");
    for (int i = 0; i < prices.recordCount(); ++i)
        if (code.textAt(prices, i) == row.productCode)
            return "Data Item : " + row.productCode + " already matched";
    Currency price;
    // A price that cannot be read does not stop the match; it is stored with a default Currency
    // instead.
    if (!readSupplierPrice(row.buyPrice, price))
        price = Currency();
    DataFileRow clean = row;
    clean.description = NoComma(row.description);
    // The "*" stands where an import writes its time stamp, so this match counts as not yet
    // updated when the next import is planned.
    appendMatch(prices, item, supplier, clean, price, QStringLiteral("*"), !hadMatch);
    return QString();
}

bool appendHandMatch(VirtualTable& prices, const CostItemRef& item) {
    QString supplier;
    // The supplier has to be read before appendMatch, which makes a new row and so moves away from
    // the current match.
    if (!prices.isEmpty())
        supplier = prices.asString("Supplier");
    const bool taken = !supplier.isEmpty();
    appendMatch(prices, item, supplier, DataFileRow{}, Currency(), QString(), !taken);
    return taken;
}

void removeCurrentMatch(VirtualTable& prices) {
    if (prices.isEmpty())
        return;
    // The mark must be read before the row is deleted; afterwards the current row is a different
    // match.
    const bool wasSelected = prices.asString("Selected") == SelectedMark;
    prices.deleteRecord();
    if (wasSelected && !prices.isEmpty()) {
        prices.edit();
        prices.setValue("Selected", SelectedMark);
        prices.post();
    }
}

void selectCurrentMatch(VirtualTable& prices) {
    if (prices.isEmpty())
        return;
    // The pass below moves the current row, so the bookmark is what leads back to the chosen
    // match. Each row loses its mark first, the chosen one included, and only then does the chosen
    // one get it again.
    const Bookmark chosen = prices.bookmark();
    for (prices.first(); !prices.eof(); prices.next()) {
        prices.edit();
        prices.setValue("Selected", QString());
        prices.post();
        if (prices.recNo() == prices.recordCount())
            break;
    }
    prices.gotoBookmark(chosen);
    prices.edit();
    prices.setValue("Selected", SelectedMark);
    prices.post();
}

int copySelectedBuyPrices(VirtualTable& subComponents, VirtualTable& prices) {
    // The selected prices of each view code, in the order the filtered table shows them.
    QHash<QString, QVector<Currency>> selected;
    {
        // Collecting the prices by view code first means one pass over the matches and one over
        // the cost items, instead of a search through the matches for each item. The block ends
        // this scope before the second pass starts.
        const TablePassScope pass(prices);
        prices.setFiltered(false);
        const TableField view(prices, "SubComponentIDView");
        const TableField mark(prices, "Selected");
        const TableField price(prices, "BuyPrice");
        for (int i = 0; i < prices.recordCount(); ++i)
            if (mark.textAt(prices, i) == SelectedMark)
                selected[view.textAt(prices, i)].append(price.moneyAt(prices, i));
    }
    int count = 0;
    const int keptTag = subComponents.Tag;
    // Tag is 1 while the cost items are being changed and gets its earlier value back after the
    // pass.
    subComponents.Tag = 1;
    {
        const TablePassScope pass(subComponents);
        for (subComponents.first(); !subComponents.isEmpty() && !subComponents.eof();
             subComponents.next()) {
            const auto found = selected.constFind(subComponents.asString("SubComponentIDView"));
            if (found != selected.constEnd()) {
                // The prices are written one after another, so the last one stays: with selected
                // prices 5 and 7 the item ends at 7 and the count rises by 2.
                for (const Currency& price : *found) {
                    subComponents.edit();
                    subComponents.fieldByName("SubComponentUnitCost").setAsCurrency(price);
                    subComponents.post();
                    ++count;
                }
            }
            if (subComponents.recNo() == subComponents.recordCount())
                break;
        }
    }
    subComponents.Tag = keptTag;
    return count;
}

QString buyPriceUpdateReport(int updated, int costItems, const QString& systemName) {
    return "Cost Item Buy Price Update from Supplier Data completed\n\n" +
           QString::number(updated) + " of " + QString::number(costItems) +
           " Cost Items updated\n\nPlease save these Component updates before exiting " +
           systemName;
}

QString importStamp(const QDateTime& time) {
    // In this format "nn" is the minutes, as "mm" is the month. The stamp is no finer than a
    // minute, and planPriceImport compares it to tell updated matches from the others.
    return FormatDateTime("hh-nn am/pm dd-mm-yyyy", time);
}

QString importReportFileName(const QString& supplier, bool groupUser, const QString& contact,
                             const QString& stamp, const QString& dataFileName) {
    QString name = OkFileName(supplier) + " Data Import Report ";
    if (groupUser)
        name += OkFileName(contact) + " ";
    // Keeping the data file's ending also keeps its separator: a report on "list.tdv" ends in
    // "TDV", for which supplierSeparator gives a tab again.
    return name + OkFileName(stamp) + "." + OkFileName(dataFileName.right(3).toUpper());
}

qint64 percentChange(Currency stored, Currency updated) {
    const qint64 from = stored.units();
    if (from == 0)
        return 0;
    // Exact in whole units: floor(100 * (updated - stored) / stored).
    __int128 num = __int128(100) * (__int128(updated.units()) - from);
    // The 128-bit type leaves room for the multiplication by 100. A negative divisor has its sign
    // moved to the numerator, so the rounding below needs to look at the numerator only.
    __int128 den = from;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    __int128 q = num / den;
    // Division in C++ cuts towards zero, so a negative result with a remainder goes one lower:
    // from 3 to 2 is -100 / 3, which gives -33 and then -34.
    if (num % den != 0 && num < 0)
        --q;
    return qint64(q);
}

PriceImport planPriceImport(const QByteArray& bytes, QChar separator, const ImportColumns& columns,
                            const QString& supplier, const QString& stamp, VirtualTable& prices,
                            const ReadProgress& progress) {
    PriceImport plan;
    const TablePassScope pass(prices);
    prices.setFiltered(false);

    // The matches of this supplier by product code, in index order.
    struct Match {
        Bookmark bookmark;
        // The price as the plan sees it so far: the stored one at first, then that of the latest
        // file line that matched.
        Currency price;
        QString viewCode;
        QString costItem;
        QString productCode;
        QString description;
        QString unit;
        QString stampNow;
    };
    QVector<Match> matches;
    QHash<QString, QVector<int>> byCode;
    const TableField fSupplier(prices, "Supplier"), fCode(prices, "ProductCode"),
        fPrice(prices, "BuyPrice"), fView(prices, "SubComponentIDView"),
        fCostItem(prices, "SubComponentDescription"), fDescription(prices, "ProductDescription"),
        fUnit(prices, "Units"), fStamp(prices, "LastPriceUpdate");
    for (int i = 0; i < prices.recordCount(); ++i) {
        if (fSupplier.textAt(prices, i) != supplier)
            continue;
        Match m;
        m.bookmark = prices.bookmarkAt(i);
        m.productCode = fCode.textAt(prices, i);
        m.price = fPrice.moneyAt(prices, i);
        m.viewCode = fView.textAt(prices, i);
        m.costItem = fCostItem.textAt(prices, i);
        m.description = fDescription.textAt(prices, i);
        m.unit = fUnit.textAt(prices, i);
        m.stampNow = fStamp.textAt(prices, i);
        // The index is the list's size before the append, so this line must come before the next
        // one. One product code can lead to several matches, as different cost items may use the
        // same product.
        byCode[m.productCode].append(int(matches.size()));
        matches.append(m);
    }

    plan.report.append(reportRow({"Product Code", "Description", "Unit", "Previous Price",
                                  "Updated Price", "% Change", "Cost Item", "Description"},
                                 separator));
    plan.report.append(QStringLiteral(",ITEMS UPDATED,,,,,,"));
    QHash<int, QString> unreadablePrice; // match -> the price text that is not a number
    // Works as a yes or no: without a match for this supplier no line can update anything, and the
    // file is only counted further down.
    const int last = matches.isEmpty() ? 0 : 1;
    SupplierLineReader lines(bytes);
    while (last && !lines.atEnd()) {
        const QString line = lines.next();
        ++plan.read;
        // A stopped import returns a fresh plan, so no half-made report or update list gets out;
        // only the count of lines read is kept.
        if (progress && plan.read % 4096 == 0 && !progress(lines.position(), bytes.size())) {
            PriceImport stopped;
            stopped.cancelled = true;
            stopped.read = plan.read;
            return stopped;
        }
        // The title row gets no special treatment: it is looked up like any other line and passed
        // over unless its text equals a match's product code.
        const QString code = supplierField(line, separator, columns.productCode);
        const auto found = byCode.constFind(code);
        if (found == byCode.constEnd())
            continue;
        const QString description = supplierField(line, separator, columns.description);
        const QString unit = supplierField(line, separator, columns.unit);
        const QString priceText = supplierField(line, separator, columns.buyPrice);
        Currency price;
        const bool isNumber = readSupplierPrice(priceText, price);
        for (int index : *found) {
            Match& m = matches[index];
            if (!isNumber) {
                // Not updated: the not-updated section shows the price that could not be read.
                if (m.stampNow != stamp)
                    unreadablePrice.insert(index, priceText);
                continue;
            }
            // The report row is made before the match takes the new values, so it shows the
            // previous price. When a code comes twice, the second line is compared with the first:
            // stored 10, then 12 and 15, gives 20 and 25 percent.
            plan.report.append(
                reportRow({code, description, unit, CurrToStr(m.price), priceText,
                           QString::number(percentChange(m.price, price)), m.viewCode, m.costItem},
                          separator));
            m.price = price;
            m.description = description;
            m.unit = unit;
            m.stampNow = stamp;
            // A readable price further down the file replaces an unreadable one met earlier, so
            // the match is reported as updated only.
            unreadablePrice.remove(index);
            plan.updates.append({m.bookmark, description, unit, price});
        }
    }
    if (!last) {
        while (!lines.atEnd()) {
            lines.next();
            ++plan.read;
        }
    }

    plan.report.append(QStringLiteral(",ITEMS NOT UPDATED,,,,,,"));
    for (int i = 0; i < int(matches.size()); ++i) {
        const Match& m = matches.at(i);
        if (m.stampNow == stamp)
            continue;
        // The fifth field holds the price text that could not be read, and stays empty for a match
        // whose code was not in the file.
        plan.report.append(reportRow({m.productCode, m.description, m.unit, CurrToStr(m.price),
                                      unreadablePrice.value(i), QString(), m.viewCode, m.costItem},
                                     separator));
    }
    return plan;
}

void applyPriceImport(const PriceImport& import, const QString& stamp, VirtualTable& prices) {
    const TablePassScope pass(prices);
    prices.setFiltered(false);
    // The updates come in file order, so for a match listed twice the later line is written last
    // and stays. A match whose bookmark is no longer valid is passed over.
    for (const PriceUpdate& u : import.updates) {
        if (!prices.bookmarkValid(u.bookmark))
            continue;
        prices.gotoBookmark(u.bookmark);
        prices.edit();
        prices.setValue("ProductDescription", u.description);
        prices.setValue("Units", u.unit);
        prices.fieldByName("BuyPrice").setAsCurrency(u.price);
        prices.setValue("LastPriceUpdate", stamp);
        prices.post();
    }
}

QString reportCatalogueLine(const QString& reportPath, const QString& supplier) {
    // The description is the file name up to its first point, so "Prices.TDV" is listed as
    // "Prices".
    const QString name = extractFileName(reportPath);
    // The "1" marks the first row as titles, and the eight titles repeat the first line of
    // planPriceImport's report, so the two lists must change together. The path goes in unaltered
    // and must hold no comma or line break, which catalogueCanHoldPath can tell.
    return NoComma(name.section('.', 0, 0)) + "," + cleanSupplierCode(supplier) + "," + reportPath +
           ",1,Product Code,Description,Unit,Previous Price,Updated Price,% Change,Cost "
           "Item,Description";
}

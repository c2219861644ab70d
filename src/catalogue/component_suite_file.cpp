// Reading and writing of the component suite file.
#include "catalogue/component_suite_file.h"

#include "cabling/circuit_counters.h"

#include "common/atomic_file.h"
#include "common/number_text.h"
#include "common/paths.h"
#include "common/shared_numbers.h"
#include "common/text_fields.h"
#include "common/text_file.h"
#include "platform/dialogs/dialogs.h"
#include "platform/table/table_field.h"
#include "platform/table/table_pass_scope.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cstdio>

namespace {

// Fields count from 1, which is the text right after the comma that callers put in front. The
// commas they add at the end stand for fields that a short line leaves out.
QString field(const QString& padded, int n) {
    return GetText(padded, ",", n);
}

// Four-decimal numbers as the suite stores costs, margins and quantities.
bool readFourDecimals(const QString& text, double& value) {
    if (!TryStrToFloat(text, value))
        return false;
    value = RoundTo(value, 4);
    return true;
}

// A null amount is written as a zero so that the column still holds a number.
QString rateText(VirtualTable& t, const QString& name) {
    return t.isNull(name) ? QString("0.00") : CurrToStr(t.asCurrency(name));
}

} // namespace

// Replaces the last four characters whatever they are, so the name is expected to end in a dot and
// three letters: "Suite.txt" gives "Suite.bak". A name of four characters or fewer gives just
// ".bak".
QString suiteBackupName(const QString& fileName) {
    return fileName.left(std::max<qsizetype>(0, fileName.size() - 4)) + ".bak";
}

QString suiteLineFailureMessage(const QString& paddedLine, const QString& fileName) {
    return "An error occurred while reading this line from the components file\n\n" + paddedLine +
           "\n\nPlease check and correct this line.\n\nComponent file name : " +
           nativePath(fileName);
}

// Drops the closing zero that the list carries in memory: "12 15 0" becomes "12 15", and "0", the
// empty list, becomes an empty field. A list without a closing zero passes unchanged.
// counterSubsFromFile puts the zero back.
QString counterSubsForFile(const QString& counterSubs) {
    if (counterSubs.endsWith(" 0"))
        return counterSubs.left(counterSubs.size() - 2);
    if (counterSubs == "0")
        return QString();
    return counterSubs;
}

QString counterSubsFromFile(const QString& field) {
    // A list holds at most MaxCounterSubstitutions types, as the window keeps it; a longer one
    // in a damaged or hostile suite is cut there, so it cannot make thousands of entries.
    QStringList entries;
    // The loop is there to count. A list within the limit is returned below from the text of the
    // field itself, not from the entries gathered here. A "0" ends the count, so whatever follows
    // it cannot trigger the cut.
    for (const QStringView entry : QStringView(field).tokenize(u' ', Qt::SkipEmptyParts)) {
        if (entry == u"0")
            break;
        // This is reached with one entry more than the limit, so a list of exactly
        // MaxCounterSubstitutions entries is not cut.
        if (entries.size() == MaxCounterSubstitutions)
            return entries.join(QLatin1Char(' ')) + " 0";
        entries.append(entry.toString());
    }
    // "12 15" becomes "12 15 0". An empty field would give " 0" with a leading space, so it is
    // turned into the plain "0" that counterSubsForFile recognises.
    const QString subs = field + " 0";
    return subs == " 0" ? QString("0") : subs;
}

ComponentSuiteReader::ComponentSuiteReader(const CatalogueTables& tables,
                                           VirtualTable* priceMatches, const QString& fileName,
                                           const QString& imageFolder, const QImage& defaultGlyph)
    : t_(tables), priceMatches_(priceMatches), fileName_(fileName), imageFolder_(imageFolder),
      defaultGlyph_(defaultGlyph) {}

// Returns false only when the file itself cannot be read. A line that fails is reported and
// skipped, and the result is still true.
bool ComponentSuiteReader::read() {
    TextLines lines;
    // The whole file is in memory before the first table is emptied, so a failed read leaves the
    // catalogue as it was.
    if (!readTextLines(fileName_, lines, ProjectFileLimit, &tooLarge_))
        return false;

    t_.vtComponents->Tag = 0;
    t_.vtSubComponents->Tag = 1;
    t_.vtComponents->emptyTable();
    if (t_.vtComponentSearch)
        t_.vtComponentSearch->emptyTable();
    t_.vtSubComponents->emptyTable();
    t_.vtSubComponentsBOM->emptyTable();
    t_.vtSubComponentCategories->emptyTable();
    // This category is offered even when no cost item of the suite uses it.
    addChoice(*t_.vtSubComponentCategories, "SubComponentCategory", "TIME");
    t_.vtSubComponentProductRanges->emptyTable();
    if (priceMatches_)
        priceMatches_->emptyTable();
    // The handler runs when the old rows are gone and before the first new one is added.
    if (opened)
        opened();

    // Component lines have no heading of their own: whatever comes before the first "~" line
    // belongs to them. The order of the later sections matters too, because readBOMLine looks its
    // item up among the cost items already loaded.
    Section section = Section::Components;
    for (const QString& line : lines) {
        // An unknown heading leads to Ignored, so the lines below it are passed over without an
        // error until a known heading follows.
        if (line.startsWith(QLatin1Char('~'))) {
            if (line == "~SubComponents~")
                section = Section::SubComponents;
            else if (line == "~SubComponentsBOM~")
                section = Section::BOM;
            else if (line == "~CostItemPriceMatches~")
                section = Section::PriceMatches;
            else
                section = Section::Ignored;
            continue;
        }
        bool ok = true;
        // Each case builds the same padding as its reader does, so a failure message shows the
        // text that was taken apart. A change to the padding in a reader has to be made here as
        // well.
        QString padded;
        switch (section) {
        case Section::Components:
            padded = "," + line + ",,,,,,";
            ok = readComponentLine(line);
            break;
        case Section::SubComponents:
            padded = "," + line + ",,,,";
            ok = readCostItemLine(line);
            break;
        case Section::BOM:
            padded = "," + line + ",,,,";
            ok = readBOMLine(line);
            break;
        case Section::PriceMatches:
            padded = "," + line + ",,";
            ok = readPriceMatchLine(line);
            break;
        case Section::Ignored:
            break;
        }
        if (!ok) {
            // A handler replaces the message box. Either way the loop goes on with the next line.
            if (lineFailed)
                lineFailed(padded);
            else
                Dialogs::message(MsgKind::Error, suiteLineFailureMessage(padded, fileName_));
        }
    }
    t_.vtSubComponents->Tag = 0;
    t_.vtComponents->Tag = 0;
    return true;
}

// Whatever can reject the line comes before the first append, so a failed line leaves no partly
// filled row in either table.
bool ComponentSuiteReader::readComponentLine(const QString& line) {
    const QString p = "," + line + ",,,,,,";
    // Comment lines and very short lines are skipped as successes. The padding adds 7 characters,
    // so the limit of 25 passes over lines of up to 18 characters, among them the blank line that
    // composeComponentSuite writes below the header.
    if (line.startsWith("//") || p.size() <= 25)
        return true;

    SuiteComponentLine c;
    c.paddedLine = p;
    c.category = field(p, 1).toUpper();
    if (!TryStrToInt(field(p, 2), c.typeId))
        return false;
    Currency rate;
    if (!TryStrToJobAmount(field(p, 5), rate))
        return false;
    c.description = field(p, 3);
    c.glyphFile = field(p, 4);
    c.glyph = QImage();
    // A symbol is a file of the image folder: a name that leads out of it (the suite may come
    // from another user) takes the default, so nothing elsewhere is shown, saved over or deleted
    // as this type's symbol.
    if (isBareFileName(c.glyphFile) && fileExists(imageFolder_ + c.glyphFile))
        c.glyph.load(nativePath(imageFolder_ + c.glyphFile));
    else
        c.glyphFile = DefaultComponentImageFile;
    // This also covers a file that exists but does not load as an image. Such a type keeps its
    // file name and gets the default picture.
    if (c.glyph.isNull())
        c.glyph = defaultGlyph_;

    // The handler can refuse a type, and the refusal is reported in the same way as an unreadable
    // line.
    if (beforeComponent && !beforeComponent(c))
        return false;

    VirtualTable& t = *t_.vtComponents;
    t.append();
    // The defaults go in first so that the values from the file, set below, replace them.
    setNewComponentDefaults(t, c.typeId);
    t.setValue("TabName", c.category);
    t.setValue("ComponentTypeID", c.typeId);
    t.setValue("GlyphImageFile", c.glyphFile);
    // The size is taken from the picture actually loaded and is not stored in the suite.
    t.setValue("GlyphSize", c.glyph.height());
    t.setValue("ComponentDescription", c.description);
    t.fieldByName("StandardRate").setAsCurrency(rate);
    // Only an exact "0" hides the type. A missing field counts as shown, so a line that ends
    // before these flags still gives a visible type.
    t.setValue("ShowOnList", field(p, 6) == "0" ? "0" : "1");
    t.setValue("InSelector", true);
    t.setValue("ShowOnLegend", field(p, 7) == "0" ? "0" : "1");
    t.setValue("URL", field(p, 9));
    t.post();

    if (t_.vtComponentSearch) {
        VirtualTable& s = *t_.vtComponentSearch;
        s.append();
        s.setValue("TabName", c.category);
        s.setValue("ComponentTypeID", c.typeId);
        s.setValue("ComponentDescription", c.description);
        s.setValue("GlyphSize", c.glyph.height());
        s.setValue("GlyphImageFile", c.glyphFile);
        // Upper case is required here, because componentSearchTest converts the search text but
        // not the column.
        s.setValue("UpperComponentDescription", (c.description + "~" + c.category).toUpper());
        s.post();
    }
    // The substitution list travels in field 8 of the circuit counter's own line;
    // composeComponentSuite leaves that field blank for other types.
    if (c.typeId == CircuitCounterTypeId)
        counterSubs_ = counterSubsFromFile(field(p, 8));
    if (afterComponent)
        afterComponent(c);
    return true;
}

// A blank cost or margin counts as zero, while text that is not a number fails the line before a
// row is added.
bool ComponentSuiteReader::readCostItemLine(const QString& line) {
    const QString p = "," + line + ",,,,";
    Currency cost;
    const QString costText = field(p, 5);
    if (!costText.isEmpty()) {
        double value = 0;
        if (!readFourDecimals(costText, value))
            return false;
        cost = heldToJobLimit(Currency::fromDouble(value));
    }
    double margin = 0;
    const QString marginText = field(p, 6);
    if (!marginText.isEmpty() && !readFourDecimals(marginText, margin))
        return false;

    VirtualTable& t = *t_.vtSubComponents;
    t.Tag = 1;
    t.append();
    // The suite holds one code per item, and it fills both columns. Since composeComponentSuite
    // writes the view code there, an item whose two codes differed comes back with the view code
    // as its internal code.
    t.setValue("SubComponentID", field(p, 1));
    t.setValue("SubComponentIDView", field(p, 1));
    t.setValue("SubComponentDesc", field(p, 2));
    t.setValue("SubComponentCategory", field(p, 3));
    t.setValue("SubComponentUnit", field(p, 4));
    t.fieldByName("SubComponentUnitCost").setAsCurrency(cost);
    t.setValue("SubComponentMarkupPercent", margin);
    t.setValue("SubComponentProductRange", field(p, 7));
    t.post();
    t.Tag = 0;
    // A handler takes over the upkeep of the choice lists as well, so one that is set has to add
    // new categories and product ranges itself.
    if (afterCostItem) {
        afterCostItem();
    } else {
        addChoice(*t_.vtSubComponentCategories, "SubComponentCategory",
                  t.asString("SubComponentCategory"));
        addChoice(*t_.vtSubComponentProductRanges, "ProductRange",
                  t.asString("SubComponentProductRange"));
    }
    return true;
}

// The type id and the quantity must parse. The product range written as the fourth field is not
// read here; it comes from the cost item.
bool ComponentSuiteReader::readBOMLine(const QString& line) {
    const QString p = "," + line + ",,,,";
    int typeId = 0;
    if (!TryStrToInt(field(p, 1), typeId))
        return false;
    double qty = 0;
    if (!readFourDecimals(field(p, 3), qty))
        return false;
    const QString code = field(p, 2);

    VirtualTable& b = *t_.vtSubComponentsBOM;
    VirtualTable& items = *t_.vtSubComponents;
    b.append();
    b.setValue("ComponentTypeID", typeId);
    b.setValue("SubComponentID", code);
    b.setValue("SubComponentIDView", code);
    b.setValue("Qty", qty);
    // These blanks and zeros stay when the cost item is not found: the line is kept and counts as
    // read.
    b.setValue("Unit", QString());
    b.setValue("Description", QString());
    b.setValue("ProductRange", QString());
    b.fieldByName("TotalCost").setAsCurrency(Currency());
    b.fieldByName("MarkedUpCost").setAsCurrency(Currency());
    items.Tag = 1;
    // The lookup moves the cursor of the cost item table, and the reads below depend on it
    // standing on the match.
    if (items.locate("SubComponentID", code)) {
        b.setValue("Unit", items.asString("SubComponentUnit"));
        b.setValue("Description", items.asString("SubComponentDesc"));
        // The same arithmetic as lineCost: 2.50 times 4 gives 10.00, and a margin of 20 percent
        // makes that 12.00.
        const Currency total = items.asCurrency("SubComponentUnitCost") * qty;
        const double margin = items.asFloat("SubComponentMarkupPercent");
        b.fieldByName("TotalCost").setAsCurrency(total);
        b.fieldByName("MarkedUpCost").setAsCurrency(total * (margin / 100.0 + 1.0));
        b.setValue("ProductRange", items.asString("SubComponentProductRange"));
    }
    b.post();
    items.Tag = 0;
    return true;
}

bool ComponentSuiteReader::readPriceMatchLine(const QString& line) {
    // Without a table for them, the lines of this section are skipped and not reported as errors.
    if (!priceMatches_)
        return true;
    const QString p = "," + line + ",,";
    Currency price;
    // The price is the one field that can fail the line; the others are stored as text.
    if (!TryStrToJobAmount(field(p, 6), price))
        return false;
    VirtualTable& m = *priceMatches_;
    m.append();
    m.setValue("SubComponentID", field(p, 1));
    m.setValue("SubComponentIDView", field(p, 1));
    m.setValue("SubComponentDescription", field(p, 2));
    m.setValue("Supplier", field(p, 3));
    m.setValue("ProductCode", field(p, 4));
    m.setValue("ProductDescription", field(p, 5));
    m.fieldByName("BuyPrice").setAsCurrency(price);
    m.setValue("Units", field(p, 7));
    m.setValue("LastPriceUpdate", field(p, 8));
    m.setValue("Selected", field(p, 9));
    m.post();
    return true;
}

// ------------------------------------------------------------------------------------ writing

namespace {

// A component line waiting for its place in the output. The stored category is kept beside the
// text because the line holds a trimmed form without commas, which need not match the names of the
// reserved categories.
struct ComponentEntry {
    QString line;
    QString category; // as stored, for grouping
    int typeId = 0;
};

} // namespace

// Builds the suite in the order that read() needs: components, cost items, bills of materials,
// price matches. The cost item pass fills viewCodeOf, by which the two later passes choose and
// translate their lines, so it has to come first. Pending edits of components and cost items are
// posted, the component table keeps the index order set here, and the filters of the cost item and
// price tables stay off.
QStringList composeComponentSuite(const CatalogueTables& tables, VirtualTable* priceMatches,
                                  const QString& counterSubs, QList<PriceMatchRecode>* recodes) {
    VirtualTable& c = *tables.vtComponents;
    QStringList out{SuiteHeaderLine1, SuiteHeaderLine2, QString()};

    // The component table may be filtered by a search; every row is written all the same. A
    // row being edited is posted first, as switching the filter would, so that it is the row the
    // table comes back to.
    if (c.state() != TableState::Browse)
        c.post();
    // Taken while the caller's filter still applies; both are put back after the bills of
    // materials.
    const Bookmark current = c.isEmpty() ? NoBookmark : c.bookmark();
    const bool componentsFiltered = c.filtered();
    c.setFiltered(false);
    // This order becomes the order of the component lines in the file.
    c.setIndexFieldNames("TabName,ComponentDescription");

    // Grows into a list such as ",A,B,". Searching it for a name with a comma on both sides finds
    // whole names only, so "CABLE" does not match inside ",CABLES,".
    QString reserved = ",";
    QHash<int, QString> reservedCategory;
    QSet<int> typeIds;
    QList<ComponentEntry> entries;
    // Read by position: a cursor walk would refresh the open editor for every type.
    auto text = [&c](int row, const char* name) { return TableField(c, name).textAt(c, row); };
    const TableField rateField(c, "StandardRate");
    for (int row = 0; row < c.recordCount(); ++row) {
        const int typeId = TableField(c, "ComponentTypeID").intAt(c, row);
        typeIds.insert(typeId);
        const QString rawCategory = text(row, "TabName");
        const QString rawDescription = text(row, "ComponentDescription");
        // The category of a type in this id range becomes a reserved one, and the other types that
        // share it are moved along with it.
        if (typeId >= CircuitCounterTypeId && typeId <= CablePathJunctionTypeId)
            reservedCategory.insert(typeId, rawCategory);
        QString category = rawCategory.trimmed();
        QString description = rawDescription.trimmed();
        // A row with neither category nor description is left out. When just one of them is blank,
        // a placeholder text fills the gap.
        if (!(category.isEmpty() && description.isEmpty())) {
            if (category.isEmpty())
                category = "Category ?";
            if (description.isEmpty())
                description = "Description ?";
            const QString subs =
                typeId == CircuitCounterTypeId ? counterSubsForFile(counterSubs) : QString();
            ComponentEntry e;
            e.category = rawCategory;
            e.typeId = typeId;
            const QString rate =
                rateField.isNullAt(c, row) ? QString("0.00") : CurrToStr(rateField.moneyAt(c, row));
            // The nine values are fields 1 to 9 of readComponentLine, so neither side can change
            // the order alone. Free texts go through NoComma because a comma inside one would
            // shift the fields after it.
            e.line = QStringList{NoComma(category),
                                 QString::number(typeId),
                                 NoComma(description),
                                 NoComma(text(row, "GlyphImageFile")),
                                 rate,
                                 text(row, "ShowOnList"),
                                 text(row, "ShowOnLegend"),
                                 subs,
                                 NoComma(text(row, "URL"))}
                         .join(",");
            entries.append(e);
        }
    }
    for (int id : {CircuitCounterTypeId, MeasurementMarkerTypeId, CablePathJunctionTypeId})
        if (reservedCategory.contains(id))
            reserved += reservedCategory.value(id) + ",";
    if (reservedCategory.isEmpty())
        reserved = QString();

    // The other categories first, in table order; then each reserved category in one run, its
    // own types first, then the reserved block, then any others.
    QList<ComponentEntry> reservedRuns;
    for (const ComponentEntry& e : entries) {
        if (reserved.contains("," + e.category + ","))
            reservedRuns.append(e);
        else
            out.append(e.line);
    }
    // Gives 0 to ids below the reserved block, 1 to the block itself and 2 to ids above it.
    auto rank = [](int id) {
        return id < CircuitCounterTypeId ? 0 : (id <= ReservedTypeBlockEnd ? 1 : 2);
    };
    // Reserved categories follow one another in the order in which they first appear in the table.
    QStringList categoryOrder;
    for (const ComponentEntry& e : reservedRuns)
        if (!categoryOrder.contains(e.category))
            categoryOrder.append(e.category);
    // The sort has to be stable: entries of equal category and rank keep their table order, by
    // description. In one category, an id above the block sorts after the circuit counter even if
    // its description comes first.
    std::stable_sort(reservedRuns.begin(), reservedRuns.end(),
                     [&](const ComponentEntry& a, const ComponentEntry& b) {
                         const int ca = int(categoryOrder.indexOf(a.category));
                         const int cb = int(categoryOrder.indexOf(b.category));
                         if (ca != cb)
                             return ca < cb;
                         return rank(a.typeId) < rank(b.typeId);
                     });
    for (const ComponentEntry& e : reservedRuns)
        out.append(e.line);

    // Cost items, in view-code order; an item without a view code is left out. They stay
    // unfiltered, but the item the calculator stands on stays current.
    VirtualTable& items = *tables.vtSubComponents;
    items.setFiltered(false);
    QHash<QString, QString> viewCodeOf; // internal code -> view code
    // With no cost items, neither their heading nor any item is written. viewCodeOf then stays
    // empty, so the passes below write no bill or price line either.
    if (!items.isEmpty()) {
        // The tag is changed for the walk only; the caller's value is put back after it.
        const int keptTag = items.Tag;
        items.Tag = 1;
        if (items.state() != TableState::Browse)
            items.post(); // as the walk below would
        const Bookmark currentItem = items.bookmark();
        out.append("~SubComponents~");
        for (items.first(); !items.eof(); items.next()) {
            const QString view = items.asString("SubComponentIDView");
            viewCodeOf.insert(items.asString("SubComponentID"), view);
            if (!view.trimmed().isEmpty()) {
                // The reader would take a blank margin as zero too, but a null one is written out
                // as "0".
                const QString margin = items.isNull("SubComponentMarkupPercent")
                                           ? QString("0")
                                           : FloatToStr(items.asFloat("SubComponentMarkupPercent"));
                out.append(QStringList{NoComma(view), NoComma(items.asString("SubComponentDesc")),
                                       NoComma(items.asString("SubComponentCategory")),
                                       NoComma(items.asString("SubComponentUnit")),
                                       rateText(items, "SubComponentUnitCost"), margin,
                                       NoComma(items.asString("SubComponentProductRange"))}
                               .join(","));
            }
        }
        // The bookmark is tested first, as the row may no longer be reachable.
        if (items.bookmarkValid(currentItem))
            items.gotoBookmark(currentItem);
        items.Tag = keptTag;
    }

    // Bills of materials: only rows whose type and cost item still exist. The calculator shows
    // the table through its own filter, so the pass leaves filter and current line as it found
    // them; a filter of its own here would hide another type's lines from the calculator.
    VirtualTable& bom = *tables.vtSubComponentsBOM;
    {
        const TablePassScope pass(bom);
        bom.setFiltered(false);
        if (!bom.isEmpty()) {
            out.append("~SubComponentsBOM~");
            for (bom.first(); !bom.eof(); bom.next()) {
                const QString code = bom.asString("SubComponentID");
                if (typeIds.contains(bom.asInteger("ComponentTypeID")) &&
                    viewCodeOf.contains(code)) {
                    // The view code is written in place of the internal one because read() will
                    // know the item by that code. The quantity is rounded to the four decimals
                    // that readFourDecimals keeps: 1.23456 is written as 1.2346.
                    out.append(QStringList{QString::number(bom.asInteger("ComponentTypeID")),
                                           NoComma(viewCodeOf.value(code)),
                                           FloatToStr(RoundTo(bom.asFloat("Qty"), 4)),
                                           NoComma(bom.asString("ProductRange"))}
                                   .join(","));
                }
            }
        }
    }
    // Switching the filter goes to the first row: the current type comes back after it.
    c.setFiltered(componentsFiltered);
    // Nothing is restored when the table was empty at the start or the row cannot be reached any
    // more.
    if (current != NoBookmark && c.bookmarkValid(current))
        c.gotoBookmark(current);

    // Price matches whose cost item exists, in supplier and product code order.
    if (priceMatches) {
        VirtualTable& m = *priceMatches;
        m.setFiltered(false);
        if (!m.isEmpty()) {
            out.append("~CostItemPriceMatches~");
            for (m.first(); !m.eof(); m.next()) {
                const QString code = m.asString("SubComponentID");
                if (viewCodeOf.contains(code)) {
                    const QString view = viewCodeOf.value(code);
                    // Notes which price row was written under which view code. The row itself is
                    // not changed during the walk; applyPriceMatchRecodes does that from this
                    // list.
                    if (recodes)
                        recodes->append({m.bookmark(), view});
                    out.append(QStringList{
                        NoComma(view), NoComma(m.asString("SubComponentDescription")),
                        NoComma(m.asString("Supplier")), NoComma(m.asString("ProductCode")),
                        NoComma(m.asString("ProductDescription")),
                        CurrToStr(m.asCurrency("BuyPrice")), NoComma(m.asString("Units")),
                        NoComma(m.asString("LastPriceUpdate")), NoComma(m.asString("Selected"))}
                                   .join(","));
                }
            }
        }
    }
    return out;
}

bool writeComponentSuiteFile(const QString& fileName, const QStringList& lines, QString* error) {
    // A read-only suite stays as it is; a writable one keeps its permissions.
    const QString target = nativePath(fileName);
    // Tested before a folder or a backup is made, so a refused save changes nothing on disk.
    if (fileExists(fileName) && isReadOnlyFile(target)) {
        if (error)
            *error = "the file " + nativePath(fileName) + " is read-only";
        return false;
    }
    // A program folder whose Components folder went missing gets it back rather than losing the
    // catalogue the user just edited.
    QDir().mkpath(QFileInfo(target).absolutePath());
    // The backup takes the suite by a link or a copy and the new suite replaces the old one in
    // one rename, so a kill at any moment leaves a whole suite under its own name.
    return writeTextFileWithBackup(fileName, lines, suiteBackupName(fileName), error);
}

// Acts only when the suite is missing. Otherwise, and when no candidate could be put in place, it
// returns an empty result; on success the result names the file used.
SuiteRecovery recoverMissingComponentSuite(const QString& fileName) {
    if (fileExists(fileName))
        return {};
    const QString target = nativePath(fileName);
    // An earlier writer left its complete new suite under ".new" when it was stopped between
    // its renames; the backup is the version before that.
    for (const QString& candidate : {fileName + ".new", suiteBackupName(fileName)}) {
        if (!fileExists(candidate))
            continue;
        // The ".new" file is renamed and so disappears, while the backup is copied and remains as
        // a backup. std::rename returns 0 on success. If the first candidate cannot be put in
        // place, the loop goes on to the second.
        const bool put = candidate.endsWith(".new")
                             ? std::rename(QFile::encodeName(nativePath(candidate)).constData(),
                                           QFile::encodeName(target).constData()) == 0
                             : copyFile(candidate, fileName, false);
        if (put)
            return {true, candidate};
    }
    return {};
}

// Gives the price rows the codes that the suite was written with, in both columns, which is also
// what reading that suite back would produce. Rows that are gone since the list was made are
// skipped. The table is left on the last row changed, so a caller that needs its position has to
// keep it.
void applyPriceMatchRecodes(VirtualTable& prices, const QList<PriceMatchRecode>& recodes) {
    for (const PriceMatchRecode& r : recodes) {
        if (!prices.bookmarkValid(r.row))
            continue;
        prices.gotoBookmark(r.row);
        prices.edit();
        prices.setValue("SubComponentIDView", r.code);
        prices.setValue("SubComponentID", r.code);
        prices.post();
    }
}

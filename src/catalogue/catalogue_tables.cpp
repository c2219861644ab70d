// Fields and row rules of the catalogue tables.
#include "catalogue/catalogue_tables.h"

#include "common/number_text.h"
#include "common/shared_numbers.h"

namespace {

// "Empty or negative": a value whose general text starts with neither a digit nor a point.
bool emptyOrNegative(VirtualTable& t, const QString& name) {
    // Null is tested first, because the number text below could not tell an empty field from a
    // zero.
    if (t.isNull(name))
        return true;
    const QString text = t.fieldByName(name).type() == FieldType::Currency
                             ? CurrToStr(t.asCurrency(name))
                             : FloatToStr(t.asFloat(name));
    // "-5" counts as negative by its sign, while "0" and ".5" pass.
    return text.isEmpty() || !(text.at(0).isDigit() || text.at(0) == QLatin1Char('.'));
}

} // namespace

int nextNewComponentTypeId(int& maximumTypeId) {
    // With 899 as the highest number, 900 would fall into the block, so the maximum becomes 1000
    // and 1001 is returned. Otherwise maximumTypeId is not changed, and a second call before the
    // caller raises it returns the same number.
    if (maximumTypeId + 1 >= CircuitCounterTypeId && maximumTypeId + 1 <= ReservedTypeBlockEnd)
        maximumTypeId = ReservedTypeBlockEnd;
    return maximumTypeId + 1;
}

void setNewComponentDefaults(VirtualTable& t, int typeId) {
    t.setValue("ComponentTypeID", typeId);
    t.fieldByName("StandardRate").setAsCurrency(Currency());
    // Until a size is entered, placedComponentSymbol shows the default symbol for this type, even
    // if it names an image file.
    t.setValue("GlyphSize", 0);
    t.setValue("Legend", 0);
    t.setValue("InSelector", false);
    t.setValue("ShowOnList", "1");
    t.setValue("ShowOnLegend", "1");
    t.setValue("TabName", QString());
    t.setValue("ComponentDescription", QString());
    t.setValue("GlyphImageFile", QString());
    t.setValue("URL", QString());
}

QString CostItemCodeSource::next(const QDateTime& now) {
    const QString base = now.toString("yyMMddHHmmss");
    // Three calls within one second return the base, then the base with "-1", then with "-2". The
    // state is held in the object, so the codes stay distinct only among calls on the same
    // instance.
    if (base == lastBase_)
        return base + "-" + QString::number(++repeats_);
    lastBase_ = base;
    repeats_ = 0;
    return base;
}

void setNewCostItemDefaults(VirtualTable& t, const QString& internalCode) {
    t.setValue("SubComponentID", internalCode);
    t.setValue("SubComponentUnit", "each");
    t.fieldByName("SubComponentUnitCost").setAsCurrency(Currency());
    t.setValue("SubComponentMarkupPercent", 0.0);
    t.setValue("SubComponentIDView", QString());
    t.setValue("SubComponentDesc", QString());
    t.setValue("SubComponentCategory", QString());
    t.setValue("SubComponentProductRange", QString());
}

// Writes to the row without opening or posting it, so it has to run while the row is still being
// edited.
void cleanCostItemBeforePost(VirtualTable& t) {
    if (emptyOrNegative(t, "SubComponentUnitCost"))
        t.fieldByName("SubComponentUnitCost").setAsCurrency(Currency());
    if (emptyOrNegative(t, "SubComponentMarkupPercent"))
        t.setValue("SubComponentMarkupPercent", 0.0);
}

void cleanBOMRowBeforePost(VirtualTable& t) {
    // A quantity of 0 is kept, since its text starts with a digit; only empty and negative ones,
    // such as -2, become 1.
    if (emptyOrNegative(t, "Qty"))
        t.setValue("Qty", 1.0);
}

bool addChoice(VirtualTable& list, const QString& fieldName, const QString& value) {
    // Trimming serves this test only; a value with outer spaces is searched for and stored with
    // them.
    if (value.trimmed().isEmpty())
        return false;
    if (list.locate(fieldName, value))
        return false;
    list.append();
    list.setValue(fieldName, value);
    list.post();
    return true;
}

GlyphReuse findGlyphReuse(VirtualTable& t, const QString& imageFile, int recNo) {
    GlyphReuse result;
    result.text = "Image now used on Components: \n\n";
    const QString keptIndex = t.indexFieldNames();
    // Sorting by image file puts the rows that share a file next to each other, so the loop can
    // stop at the first different name.
    t.setIndexFieldNames("GlyphImageFile");
    if (t.locate("GlyphImageFile", imageFile)) {
        while (!t.eof() && t.asString("GlyphImageFile") == imageFile) {
            ++result.count;
            const QString description = t.asString("ComponentDescription");
            result.text +=
                "      " +
                (description.isEmpty() ? QString("... description not entered ...") : description) +
                "\n";
            t.next();
        }
    }
    // The index goes back before the cursor, so that recNo is applied in the caller's row order. A
    // recNo outside the table, such as 0, leaves the cursor where the index change put it.
    t.setIndexFieldNames(keptIndex);
    if (recNo >= 1 && recNo <= t.recordCount())
        t.setRecNo(recNo);
    return result;
}

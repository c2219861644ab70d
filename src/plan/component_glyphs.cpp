// The placed components' glyph sizes and lost types, from the component suite.
#include "plan/component_glyphs.h"

#include "catalogue/catalogue_symbols.h"
#include "common/shared_numbers.h"
#include "model/project_data.h"
#include "platform/table/virtual_table.h"

ComponentGlyphs::ComponentGlyphs(const CatalogueTables& catalogue)
    : types_(*catalogue.vtComponents) {
    refreshComponentSymbols();
}

ComponentGlyphs::~ComponentGlyphs() {
    // Types answered from the hash do not move the cursor, so it can stand on a different type
    // than the last one found.
    if (lastFound_ && lastFound_ != located_)
        types_.locate("ComponentTypeID", *lastFound_);
}

ComponentGlyphs::Corrected ComponentGlyphs::of(int typeId) {
    auto known = glyphOfType_.constFind(typeId);
    if (known == glyphOfType_.constEnd()) {
        // Stays empty for a type that is not found; the empty entry is stored too, so a missing
        // type is not searched for again.
        std::optional<int> size;
        if (types_.locate("ComponentTypeID", typeId)) {
            located_ = typeId;
            const int glyphSize = types_.asInteger("GlyphSize");
            const QString glyphFile = types_.asString("GlyphImageFile");
            const bool ownSymbol = glyphSize > 0 && !componentSymbolFile(glyphFile).isNull();
            size = ownSymbol ? glyphSize : 16;
        }
        known = glyphOfType_.insert(typeId, size);
    }
    if (known->has_value()) {
        lastFound_ = typeId;
        return {typeId, **known, false};
    }
    // Tested after the suite, so a label type that has an entry there takes its size from that
    // entry.
    if (typeId == ComponentLabelTypeId)
        return {typeId, 20, false};
    return {0, 16, true};
}

namespace {
const RowsCorrectedOnReading* reading = nullptr;
} // namespace

RowsCorrectedOnReading::RowsCorrectedOnReading(const QHash<int, PlanRowCorrections>& byPlan)
    : byPlan_(byPlan), outer_(reading) {
    // Scopes nest by remembering the one before, so they must end in reverse order.
    reading = this;
}

RowsCorrectedOnReading::~RowsCorrectedOnReading() {
    reading = outer_;
}

std::optional<PlanRowCorrections> RowsCorrectedOnReading::forPlan(int plan) {
    if (!reading)
        return std::nullopt;
    // A plan without an entry gives zero counts, not an empty optional.
    return reading->byPlan_.value(plan);
}

// One writer for the rows tests set up by hand in the catalogue and project tables: a component
// type (vtComponents), a plan (vtPlanDetails), a placed component (vtPlacedComponents) and a line
// end (vtPlacedLines). A row names only the fields a test sets; every other field stays null, as
// it does when a test appends the row and sets its values one by one.
#pragma once

#include "common/currency.h"
#include "platform/table/virtual_table.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <type_traits>

namespace test_rows {

template <class T> using Set = std::optional<T>;

// A component type of the suite.
struct Type {
    Set<int> ComponentTypeID{};
    Set<QString> ComponentDescription{};
    Set<QString> TabName{};
    Set<int> GlyphSize{};
    Set<QString> GlyphImageFile{};
    Set<QString> ShowOnList{};
    Set<QString> ShowOnLegend{};
    Set<Currency> StandardRate{};
    Set<QString> URL{};

    template <class Visit> void visit(Visit&& v) const {
        v("ComponentTypeID", ComponentTypeID);
        v("ComponentDescription", ComponentDescription);
        v("TabName", TabName);
        v("GlyphSize", GlyphSize);
        v("GlyphImageFile", GlyphImageFile);
        v("ShowOnList", ShowOnList);
        v("ShowOnLegend", ShowOnLegend);
        v("StandardRate", StandardRate);
        v("URL", URL);
    }
};

// A plan's row.
struct Plan {
    Set<int> PageNumber{};
    Set<int> TabSheetNumber{};
    Set<QString> TabSheetCaption{};
    Set<QString> TabSheetImage{};
    Set<QString> TabSheetSnapshot{};
    Set<int> ImageWidth{};
    Set<int> ImageHeight{};
    Set<int> HorizontalOffset{};
    Set<int> VerticalOffset{};
    Set<QString> ImageZoom{};
    Set<int> LegendPosition{};
    Set<int> LegendColumns{};
    Set<int> CornerTLX{};
    Set<int> CornerTLY{};
    Set<int> CornerBRX{};
    Set<int> CornerBRY{};
    Set<int> LegendTLX{};
    Set<int> LegendTLY{};
    Set<QString> FrameState{};
    Set<double> MeasurementMtrs{};

    template <class Visit> void visit(Visit&& v) const {
        v("PageNumber", PageNumber);
        v("TabSheetNumber", TabSheetNumber);
        v("TabSheetCaption", TabSheetCaption);
        v("TabSheetImage", TabSheetImage);
        v("TabSheetSnapshot", TabSheetSnapshot);
        v("ImageWidth", ImageWidth);
        v("ImageHeight", ImageHeight);
        v("HorizontalOffset", HorizontalOffset);
        v("VerticalOffset", VerticalOffset);
        v("ImageZoom", ImageZoom);
        v("LegendPosition", LegendPosition);
        v("LegendColumns", LegendColumns);
        v("CornerTLX", CornerTLX);
        v("CornerTLY", CornerTLY);
        v("CornerBRX", CornerBRX);
        v("CornerBRY", CornerBRY);
        v("LegendTLX", LegendTLX);
        v("LegendTLY", LegendTLY);
        v("FrameState", FrameState);
        v("MeasurementMtrs", MeasurementMtrs);
    }
};

// A placed component's row.
struct Component {
    Set<int> TabLocationTag{};
    Set<QString> TabDescription{};
    Set<int> ComponentTag{};
    Set<int> ComponentTypeID{};
    Set<QString> ComponentDescription{};
    Set<int> GlyphSize{};
    Set<int> LocationX{};
    Set<int> LocationY{};
    Set<Currency> StandardRate{};
    Set<Currency> SpecialPrice{};
    Set<QString> PriceComment{};
    Set<QString> CableSubComponentID{};
    Set<QString> Name{};

    template <class Visit> void visit(Visit&& v) const {
        v("TabLocationTag", TabLocationTag);
        v("TabDescription", TabDescription);
        v("ComponentTag", ComponentTag);
        v("ComponentTypeID", ComponentTypeID);
        v("ComponentDescription", ComponentDescription);
        v("GlyphSize", GlyphSize);
        v("LocationX", LocationX);
        v("LocationY", LocationY);
        v("StandardRate", StandardRate);
        v("SpecialPrice", SpecialPrice);
        v("PriceComment", PriceComment);
        v("CableSubComponentID", CableSubComponentID);
        v("Name", Name);
    }
};

// A line end's row.
struct LineEnd {
    Set<int> TabLocationTag{};
    Set<QString> TabDescription{};
    Set<int> LineTag{};
    Set<int> OtherEndTag{};
    Set<int> LocationX{};
    Set<int> LocationY{};
    Set<int> LineWidth{};
    Set<int> LineColour{};
    Set<int> LinePath{};
    Set<QString> ComponentLink{};
    Set<QString> Name{};
    Set<QString> Text{};
    Set<QString> CablePathID{};
    Set<int> CablePathOrder{};
    Set<double> CableLengthComponent{};
    Set<double> CableLengthRun{};
    Set<QString> CableSubComponentID{};
    Set<QString> MemoText{};

    template <class Visit> void visit(Visit&& v) const {
        v("TabLocationTag", TabLocationTag);
        v("TabDescription", TabDescription);
        v("LineTag", LineTag);
        v("OtherEndTag", OtherEndTag);
        v("LocationX", LocationX);
        v("LocationY", LocationY);
        v("LineWidth", LineWidth);
        v("LineColour", LineColour);
        v("LinePath", LinePath);
        v("ComponentLink", ComponentLink);
        v("Name", Name);
        v("Text", Text);
        v("CablePathID", CablePathID);
        v("CablePathOrder", CablePathOrder);
        v("CableLengthComponent", CableLengthComponent);
        v("CableLengthRun", CableLengthRun);
        v("CableSubComponentID", CableSubComponentID);
        v("MemoText", MemoText);
    }
};

// Sets the row's fields that it names on the table's row being inserted or edited.
template <class Row> void setFields(VirtualTable& table, const Row& row) {
    row.visit([&table](const char* name, const auto& value) {
        if (!value)
            return;
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(*value)>, Currency>)
            table.fieldByName(QLatin1String(name)).setAsCurrency(*value);
        else
            table.setValue(QLatin1String(name), QVariant::fromValue(*value));
    });
}

// Appends the row and posts it; it stays the current row.
template <class Row> void add(VirtualTable& table, const Row& row) {
    table.append();
    setFields(table, row);
    table.post();
}

} // namespace test_rows

// The fields of the project file's records that carry table rows (PLAN, COMPONENT, PLACEDLINE,
// ADDITIONALITEMMO, ORDERCOMMENT), each stated once: where it stands in the record, the table
// field it holds, the member of the row shape a reading fills, and how its value is written and
// read. The writer and the reader both walk these lists, so a field is added, moved or changed
// in one place.
#pragma once

#include "project/project_file_reader.h"
#include "model/project_rows.h"

#include <cstddef>
#include <tuple>
#include <utility>

// How a value is written and read back.
enum class FieldForm {
    Whole,    // decimal digits, "-" in front when negative; an empty field reads as fallback
    Counted,  // a whole number the program counts on from: refused above ItemNumberLimit
    Rounded,  // a whole number, read also from the decimals earlier versions wrote
    Decimal,  // general format, a point as decimal separator
    Money,    // the currency text, "0.00" for no value, which reads back as no value
    Quantity, // a decimal, "1.00" for no value, which reads back as no value
    Text,     // one line, every comma a blank; an empty field reads as fallback
    DashText, // one line, every comma a "-"
    YesNo,    // "Yes" or "No" as stored; read as whether it is "Yes"
    // A placed row's plan caption: read as the caption of its plan where the plan is known.
    PlanCaption,
    // A plan image, written relative to the plan image folder when it lies in it.
    PlanImage,
    // The zoom word: "0" in place of a percentage, which stands in the zoom percentage field.
    ZoomWord,
    // The text before the "%" of a percentage zoom, else empty; read back with its "%".
    ZoomPercent,
    // Written as 0 at the rightmost position; read no further right than that.
    LegendPosition,
};

// What a plan page can hold: no widget, and so no plan page, is larger than this on a side.
// Positions, sizes and pens from a file are kept within it, so a damaged or hostile record
// cannot make a paint walk billions of pixels or overflow what it adds up.
inline constexpr int PlanPageLimit = 16777215;
// The largest text a plan draws, in points, and the widest pen, in pixels: far above any the
// program offers, far below what would take the memory of the machine.
inline constexpr int FontSizeLimit = 500;
inline constexpr int PenWidthLimit = 1000;

template <class Row, class Value> struct RecordField {
    int position;       // the field's number: the keyword is field 1
    const char* field;  // the table's field
    Value Row::*member; // where a reading stages the value
    FieldForm form;
    const char* what = "";     // the value as a reading's error message names it
    const char* fallback = ""; // what an empty field reads as
    int limit = 0;             // a read number is kept within -limit to limit; 0 for none
};

template <class Row, class Value>
constexpr RecordField<Row, Value> field(int position, const char* name, Value Row::*member,
                                        FieldForm form, const char* what = "",
                                        const char* fallback = "", int limit = 0) {
    return {position, name, member, form, what, fallback, limit};
}

// Whether the fields stand one after another from field 2 on, as the writer puts them.
template <class Fields> constexpr bool inOrder(const Fields& fields) {
    return std::apply(
        [](const auto&... f) {
            int next = 2;
            return ((f.position == next++) && ...);
        },
        fields);
}

// Calls visit.template operator()<I>() for the index I of every field, in order.
template <const auto& Fields, class Visit> Q_ALWAYS_INLINE void forEachField(Visit&& visit) {
    constexpr std::size_t count = std::tuple_size_v<std::remove_cvref_t<decltype(Fields)>>;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (visit.template operator()<I>(), ...);
    }
    (std::make_index_sequence<count>{});
}

// PLAN, one per plan tab; the record ends with a comma after its last field.
inline constexpr auto PlanFields = std::tuple{
    field(2, "TabSheetNumber", &PlanRow::TabSheetNumber, FieldForm::Counted, "plan number"),
    field(3, "TabSheetCaption", &PlanRow::TabSheetCaption, FieldForm::Text),
    field(4, "TabSheetImage", &PlanRow::TabSheetImage, FieldForm::PlanImage),
    field(5, "ImageWidth", &PlanRow::ImageWidth, FieldForm::Whole, "image width", "0",
          PlanPageLimit),
    field(6, "ImageHeight", &PlanRow::ImageHeight, FieldForm::Whole, "image height", "0",
          PlanPageLimit),
    field(7, "HorizontalOffset", &PlanRow::HorizontalOffset, FieldForm::Whole, "horizontal offset",
          "0", PlanPageLimit),
    field(8, "VerticalOffset", &PlanRow::VerticalOffset, FieldForm::Whole, "vertical offset", "0",
          PlanPageLimit),
    field(9, "ImageZoom", &PlanRow::ImageZoom, FieldForm::ZoomWord, "", "0"),
    field(10, "LegendPosition", &PlanRow::LegendPosition, FieldForm::LegendPosition,
          "legend position"),
    field(11, "LegendColumns", &PlanRow::LegendColumns, FieldForm::Whole, "legend columns", "1"),
    field(12, "ImageZoom", &PlanRow::ImageZoom, FieldForm::ZoomPercent),
    field(13, "CornerTLX", &PlanRow::CornerTLX, FieldForm::Whole, "plan frame left", "0"),
    field(14, "CornerTLY", &PlanRow::CornerTLY, FieldForm::Whole, "plan frame top", "0"),
    field(15, "CornerBRX", &PlanRow::CornerBRX, FieldForm::Whole, "plan frame right", "0"),
    field(16, "CornerBRY", &PlanRow::CornerBRY, FieldForm::Whole, "plan frame bottom", "0"),
    field(17, "LegendTLX", &PlanRow::LegendTLX, FieldForm::Whole, "legend left", "0"),
    field(18, "LegendTLY", &PlanRow::LegendTLY, FieldForm::Whole, "legend top", "0"),
    field(19, "FrameState", &PlanRow::FrameState, FieldForm::Text),
    field(20, "MeasurementMtrs", &PlanRow::MeasurementMtrs, FieldForm::Decimal, "plan measurement",
          "0.00"),
    field(21, "LegendFontSize", &PlanRow::LegendFontSize, FieldForm::Rounded, "legend font size",
          "9"),
};
// The first of the plan frame's fields, which plans of earlier versions do not have.
inline constexpr int PlanFrameField = 13;

// COMPONENT, one per placed component.
inline constexpr auto ComponentFields = std::tuple{
    field(2, "TabLocationTag", &PlacedComponentRow::TabLocationTag, FieldForm::Whole,
          "plan number"),
    field(3, "TabDescription", &PlacedComponentRow::TabDescription, FieldForm::PlanCaption),
    field(4, "ComponentTag", &PlacedComponentRow::ComponentTag, FieldForm::Counted,
          "component number"),
    field(5, "ComponentTypeID", &PlacedComponentRow::ComponentTypeID, FieldForm::Whole,
          "component type"),
    field(6, "ComponentDescription", &PlacedComponentRow::ComponentDescription, FieldForm::Text),
    field(7, "LocationX", &PlacedComponentRow::LocationX, FieldForm::Whole, "left", "",
          PlanPageLimit),
    field(8, "LocationY", &PlacedComponentRow::LocationY, FieldForm::Whole, "top", "",
          PlanPageLimit),
    field(9, "StandardRate", &PlacedComponentRow::StandardRate, FieldForm::Money, "standard rate"),
    field(10, "SpecialPrice", &PlacedComponentRow::SpecialPrice, FieldForm::Money, "special price"),
    field(11, "PriceComment", &PlacedComponentRow::PriceComment, FieldForm::Text),
    field(12, "IconRotation", &PlacedComponentRow::IconRotation, FieldForm::Whole, "icon rotation",
          "0"),
    field(13, "CounterComponentID", &PlacedComponentRow::CounterComponentID, FieldForm::Whole,
          "counter component", "0"),
    field(14, "CableSubComponentID", &PlacedComponentRow::CableSubComponentID, FieldForm::Text),
};

// PLACEDLINE, one per line end.
inline constexpr auto LineEndFields = std::tuple{
    field(2, "TabLocationTag", &LineEndRow::TabLocationTag, FieldForm::Whole, "plan number"),
    field(3, "TabDescription", &LineEndRow::TabDescription, FieldForm::Text),
    field(4, "LineTag", &LineEndRow::LineTag, FieldForm::Counted, "line end number"),
    field(5, "OtherEndTag", &LineEndRow::OtherEndTag, FieldForm::Whole, "other end's number"),
    field(6, "LocationX", &LineEndRow::LocationX, FieldForm::Whole, "left", "", PlanPageLimit),
    field(7, "LocationY", &LineEndRow::LocationY, FieldForm::Whole, "top", "", PlanPageLimit),
    field(8, "LineWidth", &LineEndRow::LineWidth, FieldForm::Rounded, "width", "", PenWidthLimit),
    field(9, "LineColour", &LineEndRow::LineColour, FieldForm::Rounded, "colour"),
    field(10, "LineStyle", &LineEndRow::LineStyle, FieldForm::Whole, "style"),
    field(11, "LinePath", &LineEndRow::LinePath, FieldForm::Whole, "kind of line"),
    field(12, "Text", &LineEndRow::Text, FieldForm::DashText),
    field(13, "TextFontName", &LineEndRow::TextFontName, FieldForm::Text, "", "Arial"),
    field(14, "TextFontSize", &LineEndRow::TextFontSize, FieldForm::Whole, "font size", "10",
          FontSizeLimit),
    field(15, "ComponentLink", &LineEndRow::ComponentLink, FieldForm::Text),
    field(16, "CablePathID", &LineEndRow::CablePathID, FieldForm::Text),
    field(17, "CablePathOrder", &LineEndRow::CablePathOrder, FieldForm::Whole,
          "order within the cable path", "0"),
    field(18, "CableLengthComponent", &LineEndRow::CableLengthComponent, FieldForm::Decimal,
          "cable length at the component", "0"),
    field(19, "CableLengthRun", &LineEndRow::CableLengthRun, FieldForm::Decimal, "cable run length",
          "0"),
    field(20, "CableSubComponentID", &LineEndRow::CableSubComponentID, FieldForm::Text),
};

// ADDITIONALITEMMO, one per additional item, followed by its DESCRIPTIONMEMO block.
inline constexpr auto AdditionalItemFields = std::tuple{
    field(2, "Description", &StagedAdditionalItem::Description, FieldForm::Text),
    field(3, "Cost", &StagedAdditionalItem::Cost, FieldForm::Money, "cost", "0.00"),
    field(4, "ShowInExportDocument", &StagedAdditionalItem::ShowInExportDocument, FieldForm::YesNo),
    field(5, "ShowValueInDocument", &StagedAdditionalItem::ShowValueInDocument, FieldForm::YesNo),
    field(6, "AdditionalItemType", &StagedAdditionalItem::AdditionalItemType, FieldForm::Text),
    field(7, "AdditionalItemSupplier", &StagedAdditionalItem::AdditionalItemSupplier,
          FieldForm::Text),
    field(8, "AdditionalItemID", &StagedAdditionalItem::AdditionalItemID, FieldForm::Text),
    field(9, "Quantity", &StagedAdditionalItem::Quantity, FieldForm::Quantity, "quantity"),
    field(10, "UnitCost", &StagedAdditionalItem::UnitCost, FieldForm::Money, "unit cost", "0.00"),
};

// ORDERCOMMENT, one per order row with a total quantity; the user's comment is the value kept.
inline constexpr auto OrderCommentFields = std::tuple{
    field(2, "OrderItemType", &StagedOrderComment::OrderItemType, FieldForm::Text),
    field(3, "OrderItemID", &StagedOrderComment::OrderItemID, FieldForm::Text),
    field(4, "PriceFlag", &StagedOrderComment::PriceFlag, FieldForm::Whole, "price flag"),
    field(5, "OrderComments", &StagedOrderComment::OrderComments, FieldForm::Text),
};

static_assert(inOrder(PlanFields) && inOrder(ComponentFields) && inOrder(LineEndFields) &&
              inOrder(AdditionalItemFields) && inOrder(OrderCommentFields));

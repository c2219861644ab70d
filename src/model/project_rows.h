// One shape per row of the project's plan, placed component and line end tables (vtPlanDetails,
// vtPlacedComponents, vtPlacedLines): the values a project file carries for the row, plus the
// state the program keeps beside them. The reader stages rows in these shapes, the open step
// appends them, the renderer reads them back, and tests fill tables with them.
//
// Reading takes a row by position in the table's current order and never moves the cursor.
// Appending adds and posts a new row; the fields are looked up once per table through a
// ProjectRowTable, which a pass over many rows keeps.
//
// Every member has an initializer, so a designated initializer may name only the fields it sets.
#pragma once

#include "common/currency.h"
#include "platform/table/table_field.h"
#include "platform/table/virtual_table.h"

#include <QPoint>
#include <QString>
#include <QVector>
#include <optional>
#include <utility>
#include <vector>

// prefix followed by number in decimal, as prefix + QString::number(number) gives it, made in
// one allocation: every row appended names its control so.
QString numberedName(QStringView prefix, int number);

struct PlanRow {
    int PageNumber = 0;
    int TabSheetNumber = 0;
    QString TabSheetCaption{};
    QString TabSheetImage{};
    int ImageWidth = 0;
    int ImageHeight = 0;
    int HorizontalOffset = 0;
    int VerticalOffset = 0;
    QString ImageZoom{};
    int LegendPosition = 0;
    int LegendColumns = 1;
    int CornerTLX = 0;
    int CornerTLY = 0;
    int CornerBRX = 0;
    int CornerBRY = 0;
    int LegendTLX = 0;
    int LegendTLY = 0;
    QString FrameState{};
    double MeasurementMtrs = 0;
    int LegendFontSize = 9;
    // Program state, not in the file.
    bool RefreshImage = false;

    bool operator==(const PlanRow&) const = default;

    template <class Row, class Visit> static void visit(Row& r, Visit&& v) {
        v("PageNumber", r.PageNumber);
        v("TabSheetNumber", r.TabSheetNumber);
        v("TabSheetCaption", r.TabSheetCaption);
        v("TabSheetImage", r.TabSheetImage);
        v("ImageWidth", r.ImageWidth);
        v("ImageHeight", r.ImageHeight);
        v("HorizontalOffset", r.HorizontalOffset);
        v("VerticalOffset", r.VerticalOffset);
        v("ImageZoom", r.ImageZoom);
        v("LegendPosition", r.LegendPosition);
        v("LegendColumns", r.LegendColumns);
        v("CornerTLX", r.CornerTLX);
        v("CornerTLY", r.CornerTLY);
        v("CornerBRX", r.CornerBRX);
        v("CornerBRY", r.CornerBRY);
        v("LegendTLX", r.LegendTLX);
        v("LegendTLY", r.LegendTLY);
        v("FrameState", r.FrameState);
        v("MeasurementMtrs", r.MeasurementMtrs);
        v("LegendFontSize", r.LegendFontSize);
        v("RefreshImage", r.RefreshImage);
    }
};

struct PlacedComponentRow {
    int TabLocationTag = 0;
    QString TabDescription{};
    int ComponentTag = 0;
    int ComponentTypeID = 0;
    QString ComponentDescription{};
    int LocationX = 0;
    int LocationY = 0;
    // Empty when the file holds the writer's text for a field without a value ("0.00").
    std::optional<Currency> StandardRate{};
    std::optional<Currency> SpecialPrice{};
    QString PriceComment{};
    int IconRotation = 0;
    int CounterComponentID = 0;
    QString CableSubComponentID{};
    // Program state, not in the file; the control's name ("Comp<tag>") follows the tag.
    bool Relocate = false;
    int CounterComponentCount = 0;

    QString controlName() const { return numberedName(u"Comp", ComponentTag); }

    bool operator==(const PlacedComponentRow&) const = default;

    template <class Row, class Visit> static void visit(Row& r, Visit&& v) {
        v("TabLocationTag", r.TabLocationTag);
        v("TabDescription", r.TabDescription);
        v("ComponentTag", r.ComponentTag);
        v("ComponentTypeID", r.ComponentTypeID);
        v("ComponentDescription", r.ComponentDescription);
        v("LocationX", r.LocationX);
        v("LocationY", r.LocationY);
        v("StandardRate", r.StandardRate);
        v("SpecialPrice", r.SpecialPrice);
        v("PriceComment", r.PriceComment);
        v("IconRotation", r.IconRotation);
        v("CounterComponentID", r.CounterComponentID);
        v("CableSubComponentID", r.CableSubComponentID);
        v("Relocate", r.Relocate);
        v("CounterComponentCount", r.CounterComponentCount);
    }
};

struct LineEndRow {
    int TabLocationTag = 0;
    QString TabDescription{};
    int LineTag = 0;
    int OtherEndTag = 0;
    int LocationX = 0;
    int LocationY = 0;
    int LineWidth = 0;
    int LineColour = 0;
    int LineStyle = 0;
    int LinePath = 0;
    QString Text{};
    QString TextFontName{};
    int TextFontSize = 10;
    QString ComponentLink{};
    QString CablePathID{};
    int CablePathOrder = 0;
    double CableLengthComponent = 0;
    double CableLengthRun = 0;
    QString CableSubComponentID{};
    // Set when the file holds a LINEMEMOTEXT block for the end (a null field otherwise).
    std::optional<QString> MemoText{};
    // Program state, not in the file; the control's name ("LineEnd<tag>") follows the tag.
    bool Relocate = false;

    QString controlName() const { return numberedName(u"LineEnd", LineTag); }
    QString memo() const { return MemoText.value_or(QString()); }
    // The centre of the end's 16 x 16 marker, where lines start and end.
    QPoint drawingPoint() const { return QPoint(LocationX + 8, LocationY + 8); }

    bool operator==(const LineEndRow&) const = default;

    template <class Row, class Visit> static void visit(Row& r, Visit&& v) {
        v("TabLocationTag", r.TabLocationTag);
        v("TabDescription", r.TabDescription);
        v("LineTag", r.LineTag);
        v("OtherEndTag", r.OtherEndTag);
        v("LocationX", r.LocationX);
        v("LocationY", r.LocationY);
        v("LineWidth", r.LineWidth);
        v("LineColour", r.LineColour);
        v("LineStyle", r.LineStyle);
        v("LinePath", r.LinePath);
        v("Text", r.Text);
        v("TextFontName", r.TextFontName);
        v("TextFontSize", r.TextFontSize);
        v("ComponentLink", r.ComponentLink);
        v("CablePathID", r.CablePathID);
        v("CablePathOrder", r.CablePathOrder);
        v("CableLengthComponent", r.CableLengthComponent);
        v("CableLengthRun", r.CableLengthRun);
        v("CableSubComponentID", r.CableSubComponentID);
        v("MemoText", r.MemoText);
        v("Relocate", r.Relocate);
    }
};

// The fields of one table for rows of one shape, looked up once.
template <class Row> class ProjectRowTable {
public:
    explicit ProjectRowTable(VirtualTable& table) : ProjectRowTable(std::as_const(table)) {
        writable_ = &table;
    }
    // For reading only.
    explicit ProjectRowTable(const VirtualTable& table);

    // The row at a position of the table's current order; the cursor stays.
    Row read(int position) const;
    // Appends and posts the row. Fields the table lacks are passed over.
    void append(const Row& row) const;
    // The same, the row's texts moved into the table: the row is left with empty texts.
    void append(Row&& row) const;
    // Sets the row's fields on the row being inserted or edited, without posting.
    void write(const Row& row) const;
    void write(Row&& row) const;

private:
    const VirtualTable& t_;
    VirtualTable* writable_ = nullptr;
    QVector<TableField> fields_; // in the shape's visiting order
    TableField name_;            // the control's name ("Name")
    // The fields' indexes as written (the name last), and the values of the row being written,
    // kept from one row to the next.
    std::vector<int> indexes_;
    mutable std::vector<VirtualTable::RowValue> values_;
};

using PlanRowTable = ProjectRowTable<PlanRow>;
using PlacedComponentRowTable = ProjectRowTable<PlacedComponentRow>;
using LineEndRowTable = ProjectRowTable<LineEndRow>;

// Appends and posts one row, the table's fields looked up for it (a test's or a single edit's
// convenience; a pass over many rows keeps a ProjectRowTable).
template <class Row> void appendRow(VirtualTable& table, const Row& row) {
    ProjectRowTable<Row>(table).append(row);
}
template <class Row> void appendRows(VirtualTable& table, const QVector<Row>& rows) {
    const ProjectRowTable<Row> t(table);
    for (const Row& row : rows)
        t.append(row);
}
template <class Row> Row readRow(const VirtualTable& table, int position) {
    return ProjectRowTable<Row>(table).read(position);
}

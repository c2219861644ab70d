// The selection of placed components (vtSelectedComponents) as a model over its rows: the members
// in Distance order (ties in the order they were added), the first member, adding, removing and
// toggling, the order key a new member gets, which components a band takes, and which buttons
// the selection's size decides. Tests drive it with a table and no window; the selected
// components window is its view, and the group commands work on it.
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class VirtualTable;

// The fields of vtSelectedComponents: the placed component's first 14 fields, copied when it was
// selected, then PlacedCompRecord, ComponentTypeIDOrg and Distance.
void defineSelectedComponentsFields(VirtualTable& t);

// A member is found again by its plan and its picture name.
struct SelectionKey {
    int plan = 0;
    QString name;
    bool operator==(const SelectionKey&) const = default;
};

class ComponentSelection {
public:
    // rows: an open table with the fields above; its index is set to Distance here.
    explicit ComponentSelection(VirtualTable& rows);

    VirtualTable& rows() const { return rows_; }
    int count() const;
    bool isEmpty() const { return count() == 0; }
    // Members in selection order.
    SelectionKey keyAt(int position) const;
    QVector<SelectionKey> members() const;
    std::optional<SelectionKey> first() const;
    // The member's position in selection order, -1 when it is not a member.
    int positionOf(const SelectionKey& key) const;
    bool contains(const SelectionKey& key) const { return positionOf(key) >= 0; }

    // Appends a copy of the row at position (0-based, in the table's present order) of placed
    // with the order key distance; the new member is the current row afterwards. Placed's
    // cursor does not move.
    void add(const VirtualTable& placed, int position, int distance);
    struct Removal {
        int position = -1; // where the member stood; -1 when it was not a member
        bool wasFirst = false;
    };
    Removal remove(const SelectionKey& key);
    void clear();

private:
    VirtualTable& rows_;
};

// The order key of a member added now (the caption and Tag of the main window's lbStartX and
// lbStartY): while a band or frame is being taken (startX not "0") the squared distance of
// location from its start point, which also raises the running largest key; otherwise that
// running largest key, so later members follow earlier ones.
int memberDistance(const QString& startX, const QString& startY, QPoint location, int& runningMax);

// A component's top-left corner lies strictly inside the band from start to end, drawn in any
// direction; a corner on an edge is outside.
bool insideBand(QPoint start, QPoint end, QPoint corner);

// The positions (0-based, in the table's present order) of placed's rows on plan whose corner
// lies inside the band, measurement markers and component labels left out.
QVector<int> componentsInBand(const VirtualTable& placed, int plan, QPoint start, QPoint end);

// The components along a cable path in path order: in LineTag order, the ComponentLink of the
// path's first end met and then of the far end (LineTag above OtherEndTag) of each of its lines.
// Empty links are left out.
QStringList componentsOnCablePath(const VirtualTable& lines, const QString& cablePathId);

// What decides the selection window's buttons besides the number of members.
struct SelectionFacts {
    int count = 0;
    double planMetres = 0;           // MeasurementMtrs of the active plan
    bool cablePathSelected = false;  // a whole cable path is the selection
    bool currentOnCablePath = false; // the current member lies on a cable path
    bool currentHasName = false;     // there is a current member
    bool currentHasLabel = false;
    bool dimensionMode = false; // the measurement markers are selected for their dimension
    bool spacingBoxChecked = false;
};
// The buttons the selection shows (true) and hides, as the window lays them out.
struct SelectionButtons {
    bool lineJoinAll = false;
    bool deleteLines = false;
    bool alignControls = false;
    bool spaceControls = false;
    bool connectWithCablePath = false;
    bool selectAllOnCablePath = false;
    bool extendCablePath = false;
    bool reduceCablePath = false;
    bool openCablePathCalculations = false;
    bool componentLabel = false;
    bool editComponentLabel = false;
    bool swapComponent = false;
    bool moveComponents = false;
    bool selectAllOfSameType = false;
    bool selectAllOfSameCategory = false;
    bool alignGoEnabled = false;
    bool spaceGoEnabled = false;
    bool operator==(const SelectionButtons&) const = default;
};
SelectionButtons selectionButtonsOf(const SelectionFacts& facts);

// What a plan tool may use besides the page its events come from: the project's data and the few
// services of the window that holds the plans. A tool reaches the window only through this host,
// so a tool knows no window class, and the window's controls stay its own.
#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class PlanItem;
class PlanPage;
struct PlanDrop;
struct ProjectData;
struct ShiftState;

class PlanToolHost {
public:
    virtual ~PlanToolHost() = default;

    // A press on the bare plan: places the chosen type or the marker pair (line drawing off), or
    // draws a new line (on).
    virtual void PlaceComponentWithMouseDown(PlanPage& page, Qt::MouseButton button,
                                             const ShiftState& shift, QPoint at) = 0;
    virtual void PlaceLineWithMouseDown(PlanPage& page, Qt::MouseButton button,
                                        const ShiftState& shift, QPoint at) = 0;

    // The press steps every placed item, handle and corner shares; false: the press does nothing
    // further.
    virtual bool beginPlanItemPress(PlanItem* item, QPoint at) = 0;
    // The start of a component drag, with its copy (Alt) or type pick (Shift), and of a line-end
    // drag.
    virtual void startComponentDrag(const ShiftState& shift) = 0;
    virtual void startLineEndDrag() = 0;
    // A press of another button on an item: its deletion (on a measurement marker its menu when
    // markerMenu).
    virtual void deleteWithPress(PlanPage& page, PlanItem* item, bool markerMenu) = 0;
    // Line drawing "ON" or "OFF": the plans' mouse goes to the tool of the mode.
    virtual void SetLineDrawMode(const QString& mode) = 0;
    // The menu of a frame handle or of the legend corner, at a point of the plan tabs.
    virtual void popupHandleMenu(int handle, QPoint plansPos) = 0;

    // The drag image that follows the pointer: made for an item type, moved (pos relative to the
    // item, or to the surface when item is the surface's), removed.
    virtual void CreateComponentImageToFollowMouse(const QString& itemType) = 0;
    virtual void MoveComponentImageToFollowMouse(PlanPage& page, PlanItem* item, QPoint pos) = 0;
    virtual void DeleteComponentImageToFollowMouse() = 0;

    // The drops that end a drag.
    virtual void dropComponentGesture(PlanPage& page, const PlanDrop& drop) = 0;
    virtual void dropLineEndGesture(PlanPage& page, const PlanDrop& drop) = 0;
    virtual void dropMarkerGesture(PlanPage& page, int handle, const PlanDrop& drop) = 0;

    // Clicks on placed items.
    virtual void SingleClickLine(PlanItem* item) = 0;
    virtual void DoubleClickComponent(PlanItem* item) = 0;
    virtual void DoubleClickLine(PlanItem* item) = 0;

    // The pointer over the plan and over its items.
    virtual void SetMouseCursorOverPlan(PlanPage& page) = 0;
    virtual void SetMouseCursorNotOverPlan(PlanPage& page) = 0;
    virtual void IdentifyClickedPlacedComponent(PlanItem* item) = 0;
    virtual void UnIdentifyClickedPlacedComponent(PlanItem* item) = 0;

    // The selection band: whether one may be drawn now (the selection is on offer and no window
    // that works on the plan is open), its corners in plan coordinates as the window keeps them
    // ((0, 0) when none is being drawn), and the selection of the components inside them.
    virtual bool bandSelectionOffered() const = 0;
    virtual QPoint bandStart() const = 0;
    virtual void setBandStart(QPoint at) = 0;
    virtual void setBandEnd(QPoint at) = 0;
    virtual void SelectSurroundedComponents() = 0;
};

// What a plan tool is given when it is made.
struct PlanToolContext {
    ProjectData& data;
    PlanToolHost& host;
};

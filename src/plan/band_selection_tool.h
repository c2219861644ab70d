// The open-space gestures of a plan's bare surface: Shift + left drags a selection band whose
// release selects the components inside it, Ctrl + left grabs a plan with a picture and scrolls
// it under the pointer. The placing and line tools hand these presses, and every move and release
// of the surface, to this tool.
#pragma once

#include "plan/plan_tool.h"
#include "plan/plan_tool_host.h"

#include <QPointer>
#include <QWidget>

// The band on screen: a red dash-dot-dot rectangle one pixel wide over the plan, in plan
// coordinates; it lets the mouse through.
class SelectionBand : public QWidget {
    Q_OBJECT
public:
    explicit SelectionBand(QWidget* content);
    // The rectangle from start to end, drawn in any direction.
    void setCorners(QPoint start, QPoint end);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The pixels its drawn rectangle covers, in the coordinates band is given in.
    static QRegion outline(const QRect& band);
};

class BandSelectionTool : public PlanTool {
public:
    explicit BandSelectionTool(PlanToolContext context)
        : data_(context.data), host_(context.host) {}

    enum class State { Idle, Band, Scrolling };
    State state() const { return state_; }
    // The surface press belongs to this tool: exactly Shift or exactly Ctrl with the left button.
    static bool claims(const PlanMouse& m);

    void deactivate(PlanPage& page) override { cancel(page); }
    void press(PlanPage& page, const PlanMouse& m) override;
    void move(PlanPage& page, const PlanMouse& m) override;
    // Every release on the surface ends the gesture and zeroes the band's labels.
    void release(PlanPage& page, const PlanMouse& m) override;
    // Ends the gesture without selecting.
    void cancel(PlanPage& page);

private:
    void showBand(PlanPage& page, QPoint start, QPoint end);
    void removeBand();
    void resetLabels(PlanPage& page);

    ProjectData& data_;
    PlanToolHost& host_;
    State state_ = State::Idle;
    QPointer<SelectionBand> band_;
};

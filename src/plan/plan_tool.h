// The mouse on a plan goes to one tool object at a time (placing, moving, line drawing, band
// selection, ...): each is a small state machine of its own subsystem. A page hands every press,
// move, release, double click, enter and leave of its surface and its items to its current tool.
#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class PlanItem;
class PlanPage;

// Whether a plan picture is a line end's ("LineEnd" + number; a component's is "Comp" + number).
// Component numbers may run on past the first line end's, up to the project's item number limit,
// so the kind is told by the name, never by the number.
inline bool isLineEndPicture(const QString& name) {
    return name.startsWith(QLatin1String("LineEnd"));
}

// One mouse event on a plan, from the surface or from an item.
struct PlanMouse {
    PlanItem* sender = nullptr; // the item; null for the surface
    bool onSurface = false;
    QString name; // the sender's name ("GridImage" + n, "Comp" + number, ...)
    int tag = 0;  // the item's Tag; 0 for the surface
    Qt::MouseButton button = Qt::NoButton; // the button pressed or released
    Qt::MouseButtons buttons;              // held during a move
    Qt::KeyboardModifiers modifiers;
    QPoint pos;     // relative to the sender
    QPoint planPos; // plan coordinates (pos + sender's plan position)
};

class PlanTool {
public:
    virtual ~PlanTool() = default;
    virtual void activate(PlanPage& page) { (void)page; }
    virtual void deactivate(PlanPage& page) { (void)page; }
    virtual void press(PlanPage& page, const PlanMouse& m) { (void)page, (void)m; }
    virtual void move(PlanPage& page, const PlanMouse& m) { (void)page, (void)m; }
    virtual void release(PlanPage& page, const PlanMouse& m) { (void)page, (void)m; }
    virtual void doubleClick(PlanPage& page, const PlanMouse& m) { (void)page, (void)m; }
    virtual void enter(PlanPage& page, const PlanMouse& m) { (void)page, (void)m; }
    virtual void leave(PlanPage& page, const PlanMouse& m) { (void)page, (void)m; }
};

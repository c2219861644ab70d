// What every plan tool needs to end a gesture that loses its release: a press that opens a modal
// window or a popup menu, or that frees the pressed picture, takes the mouse grab from the item,
// so no release of its own will come. A tool watches its press with a PressWatch and ends the
// gesture at once when the grab was taken; a move with no button held means the same.
#pragma once

#include "plan/plan_item.h"

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>

class PlanView;

// Notices, while it lives, a modal window or a popup being shown.
class PressWatch : public QObject {
public:
    PressWatch();
    ~PressWatch() override;
    // A modal window or popup was shown while the watch lived, or one is open now.
    bool grabTaken() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool opened_ = false;
};

// The pressed item of a gesture under way.
struct PlanGesture {
    const PlanItem* item = nullptr;
    QString name;
    int tag = 0;
    QPoint pressAt; // relative to the item

    // The item is still on the page under its name.
    bool itemAlive(const PlanView& view) const;
    // A release, move or other event of this gesture's item.
    bool isItem(const PlanItem* sender) const {
        return item && sender == item && sender->Name() == name;
    }
};

// A release of a dragged item: where it was released and pressed (both relative to the item),
// the snap step and the page's scroll-bar allowances (18 on an axis whose range exceeds the
// viewport).
struct PlanDrop {
    QPoint release;
    QPoint press;
    int step = 1;
    QSize allowance;
};
PlanDrop planDropOf(const PlanView& view, QPoint release, QPoint press, int step);

// How a drop of a component or line end ended.
enum class ItemDrop {
    Click,  // released where it was pressed: nothing moves and no change is counted
    Stayed, // released within its own box: it stays, the change is counted
    Moved,
};

class PlanPage;
struct PlanMouse;

// The drop of a release that ends a drag begun at press (relative to the item), at the snap step
// of the settings; none when only the Shift key is held (a Shift press picks a type and moves
// nothing). A drop gives the page its default pointer back.
std::optional<PlanDrop> planDropOfRelease(PlanPage& page, const PlanMouse& m, QPoint press);

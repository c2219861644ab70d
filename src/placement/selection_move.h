// Moving the selected components to another plan, over the rows and the two plans' views: the
// members' line ends, their labels' line ends, the members and the labels take the target
// plan's number and caption and keep everything else (numbers, names, positions); their
// pictures are made on the target and freed on the source. The lines that join a member to a
// component that stays are deleted before (selection_deletion.h).
#pragma once

#include "placement/component_selection.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

class PlanView;
class VirtualTable;

struct MoveTarget {
    int plan = 0;
    QString caption;
};

// The target plans the move offers: a new plan with the same picture (Tag 0) and every plan
// page but the active one, by page index (Tag), in page order.
struct MoveMenuItem {
    QString caption;
    int tag = 0;
};
QVector<MoveMenuItem> moveMenuItems(const QStringList& pageCaptions, int activeIndex);

// What the pictures on the target are made of.
struct MovePictures {
    QImage lineEnd;              // 16 x 16
    QString lineEndHint;         // always shown
    bool componentHints = false; // the hint of components and labels is shown
    // A component's picture from its placed row (the current row of placed): its type's symbol,
    // turned by its rotation.
    std::function<QImage(const VirtualTable& placed)> componentPicture;
};

// Moves the members on source (their rows' plan) and the named labels to target. The lines are
// ordered by LineTag again at the end.
void moveMembersToPlan(VirtualTable& placed, VirtualTable& lines,
                       const QVector<SelectionKey>& members, const QStringList& labels,
                       PlanView& source, PlanView& targetView, const MoveTarget& target,
                       const MovePictures& pictures);

/*
 * Carries selected components, their labels and the line ends linked to them from one plan to
 * another, by rewriting the plan number and caption in their rows and remaking their pictures on
 * the target view. Line ends go first, then members, then labels, whose pictures are drawn from
 * the line rows. In all three cases the tag and position are gathered from the row before retag
 * posts it.
 */
#include "placement/selection_move.h"

#include "placement/placement_rules.h"
#include "plan/plan_pictures.h"
#include "plan/plan_view.h"
#include "platform/table/table_pass_scope.h"
#include "platform/table/virtual_table.h"

QVector<MoveMenuItem> moveMenuItems(const QStringList& pageCaptions, int activeIndex) {
    // Tags are page indexes, not list positions: with four captions and page 2 active the tags are
    // 0, 1 and 3.
    QVector<MoveMenuItem> items{{"Move to: A New Plan with same image", 0}};
    // Page 0 is the project page.
    for (int i = 1; i < pageCaptions.size(); ++i)
        if (i != activeIndex)
            items.append({"Move to: " + pageCaptions[i], i});
    return items;
}

namespace {

void retag(VirtualTable& t, const MoveTarget& target) {
    t.edit();
    t.setValue("TabLocationTag", target.plan);
    t.setValue("TabDescription", target.caption);
    t.post();
}

// Every end of the source plan linked to name goes to the target, row and picture.
void moveLinkedEnds(VirtualTable& lines, const QString& name, PlanView& source,
                    PlanView& targetView, const MoveTarget& target, const MovePictures& pictures) {
    const int plan = source.planNumber();
    // The loop ends because retag takes the found row out of the searched plan, so the target must
    // have another plan number than the source.
    while (lines.locate("TabLocationTag;ComponentLink", QVariantList{plan, name})) {
        // Read before the post: a handler of the post may move the cursor.
        const int tag = lines.asInteger("LineTag");
        const QString endName = "LineEnd" + QString::number(tag);
        PlanItemSetup setup;
        setup.name = endName;
        setup.tag = tag;
        setup.pos = QPoint(lines.asInteger("LocationX"), lines.asInteger("LocationY"));
        setup.size = QSize(LineEndSize, LineEndSize);
        setup.picture = pictures.lineEnd;
        setup.hint = pictures.lineEndHint;
        retag(lines, target);
        targetView.createItem(setup);
        source.freeItem(endName);
    }
}

} // namespace

void moveMembersToPlan(VirtualTable& placed, VirtualTable& lines,
                       const QVector<SelectionKey>& members, const QStringList& labels,
                       PlanView& source, PlanView& targetView, const MoveTarget& target,
                       const MovePictures& pictures) {
    {
        // Each retagged end leaves the (plan, link) run, so the next look-up finds the next one.
        const TablePassScope pass(lines);
        // Plan and link are the fields moveLinkedEnds searches by, so the order fits its look-ups.
        lines.setIndexFieldNames("TabLocationTag;ComponentLink");
        for (const SelectionKey& key : members)
            moveLinkedEnds(lines, key.name, source, targetView, target, pictures);
        for (const QString& label : labels)
            moveLinkedEnds(lines, label, source, targetView, target, pictures);
    }

    for (const SelectionKey& key : members) {
        // A member without a row gets no picture on the target and keeps the one on the source.
        if (placed.isEmpty() ||
            !placed.locate("TabLocationTag;Name", QVariantList{key.plan, key.name}))
            continue;
        PlanItemSetup setup;
        setup.name = key.name;
        setup.tag = placed.asInteger("ComponentTag");
        setup.pos = QPoint(placed.asInteger("LocationX"), placed.asInteger("LocationY"));
        // componentPicture reads the current row, so it has to run before the post in retag, which
        // may move the cursor.
        setup.picture = pictures.componentPicture(placed);
        setup.size = setup.picture.size();
        if (pictures.componentHints)
            setup.hint = placed.asString("ComponentDescription");
        retag(placed, target);
        targetView.createItem(setup);
        targetView.raiseItem(key.name);
        source.freeItem(key.name);
    }

    for (const QString& label : labels) {
        if (placed.isEmpty() || !placed.locate("Name", label))
            continue;
        PlanItemSetup setup;
        setup.name = label;
        setup.tag = placed.asInteger("ComponentTag");
        setup.pos = QPoint(placed.asInteger("LocationX"), placed.asInteger("LocationY"));
        retag(placed, target);
        source.freeItem(label);
        // The label is drawn from its leader line's far end, which moved above.
        const bool leader = !lines.isEmpty() && lines.locate("ComponentLink", label);
        // recNo() counts from one and the position from zero, so the first row passes 0; -1 stands
        // for no leader row.
        setup.picture = componentLabelPictureAt(lines, leader ? lines.recNo() - 1 : -1);
        setup.size = setup.picture.size();
        if (pictures.componentHints)
            setup.hint = "Component Label";
        targetView.createItem(setup);
        targetView.raiseItem(label);
    }
}

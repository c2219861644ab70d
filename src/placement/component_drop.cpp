/*
 * Turns a finished drag of the current component row into a click, a stay or a move, and returns
 * which it was. A move changes the picture first, then the row, then the linked line ends, which
 * are centred from the new stored location.
 */
#include "placement/component_drop.h"

#include "common/shared_numbers.h"
#include "placement/placement_rules.h"
#include "placement/selection_positions.h"
#include "plan/plan_view.h"
#include "platform/table/virtual_table.h"

ComponentDrop dropComponent(VirtualTable& comps, VirtualTable& lines, PlanView& view,
                            const PlanDrop& drop) {
    ComponentDrop result;
    if (drop.release == drop.press) {
        result.outcome = ItemDrop::Click;
        return result;
    }
    const int g = comps.asInteger("GlyphSize");
    // With a glyph of 24 and a release at x 50, dx is 50 - 12 = 38, past the glyph's own width, so
    // it moves; a release at x 20 gives 8 and stays.
    const int dx = drop.release.x() - g / 2;
    const int dy = drop.release.y() - g / 2;
    if (dropStaysInPlace(dx, dy, g, g))
        return result;
    result.outcome = ItemDrop::Moved;
    const QPoint scroll = view.scrollPosition();
    const QSize page = view.pageSize();
    const QPoint n(droppedShown(comps.asInteger("LocationX"), dx, scroll.x(),
                                page.width() - g - drop.allowance.width(), drop.step),
                   droppedShown(comps.asInteger("LocationY"), dy, scroll.y(),
                                page.height() - g - drop.allowance.height(), drop.step));
    const QString name = comps.asString("Name");
    // n is a place on the visible page, so the scroll is added back for storing: 120 shown at
    // scroll 300 is stored as 420.
    const QPoint location = n + scroll;
    view.moveItem(name, location);
    comps.edit();
    comps.setValue("LocationX", location.x());
    comps.setValue("LocationY", location.y());
    comps.post();
    result.remeasure = comps.asInteger("ComponentTypeID") == MeasurementMarkerTypeId;
    if (lines.isEmpty())
        return result;
    // The attached line ends follow, centred on the component.
    const int plan = comps.asInteger("TabLocationTag");
    const QPoint end = attachedEndLocation(location, g);
    // Or-ed in, so a moved measurement marker still asks for remeasuring when no line end does.
    result.remeasure |= recentreEndsOfComponent(lines, view, plan, name, end);
    view.repaint();
    return result;
}

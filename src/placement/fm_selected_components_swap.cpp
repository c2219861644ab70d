// The selection window's "Swap Component" / "Unswap Component": every member takes the type
// chosen on the palette, and the next click gives each back its type at selection.
#include "placement/fm_selected_components.h"

#include "placement/placement_rules.h"
#include "placement/selection_swap.h"
#include "plan/plan_page.h"
#include "platform/dialogs/dialogs.h"
#include "platform/table/virtual_table.h"
#include "shell/main_form.h"

void TfmSelectedComponents::RefaceSwapButton() {
    if (btSwapComponent->Tag == 0) {
        btSwapComponent->setText("Swap Component");
        btSwapComponent->setToolTip("Replace the Selected Components with the Component Selected "
                                    "in the Component Selector");
    } else {
        btSwapComponent->setText("Unswap Component");
        btSwapComponent->setToolTip("Reverse the Component Swap - restore original Component type");
    }
}

void TfmSelectedComponents::btSwapComponentClick() {
    TfmMainForm& f = *fmMainForm;
    const bool swapping = btSwapComponent->Tag == 0;
    if (swapping && !f.btSelectHelp->isHidden()) {
        Dialogs::message(MsgKind::Information, "Please select a component to swap", mbOK);
        return;
    }
    VirtualTable& rows = *vtSelectedComponents;
    const bool keepPrices =
        membersHavePricesOrComments(rows) &&
        Dialogs::message(MsgKind::Confirmation, "Retain Special Prices and Comments ?",
                         mbYes | mbNo) == mbYes;
    VirtualTable& placed = *f.vtPlacedComponents;
    VirtualTable& types = *f.vtComponents;
    PlanPage* page = f.ActivePlanPage();
    const int chosen = f.plSelectedComponent->Tag;
    for (int position = 0, n = selection_->count(); position < n; ++position) {
        const SelectionKey key = selection_->keyAt(position);
        if (!placed.locate("TabLocationTag;Name", QVariantList{key.plan, key.name}))
            continue;
        rows.setRecNo(position + 1);
        const int type = swapping ? chosen : rows.asInteger("ComponentTypeIDOrg");
        // A type no longer in the suite has nothing to give: the member keeps its own.
        if (!types.locate("ComponentTypeID", type))
            continue;
        // Taken before the posts: their handlers move the types' current row.
        const SwapType to = swapTypeOf(types);
        placed.edit();
        writeSwappedType(placed, to, keepPrices);
        placed.post();
        rows.edit();
        writeSwappedType(rows, to, keepPrices);
        rows.post();
        if (page && page->hasItem(key.name)) {
            const int glyph = to.glyphSize;
            QImage picture = normalPicture(type, 0);
            drawSelectionTriangle(picture, glyph,
                                  position == 0 ? QColor(0xFF, 0, 0) : QColor(0xFF, 0, 0xFF));
            page->resizeItem(key.name, QSize(glyph, glyph));
            page->setItemPicture(key.name, picture);
        }
    }
    ShowSelectedComponents();
    btSwapComponent->Tag = 1 - btSwapComponent->Tag;
    RefaceSwapButton();
    f.RegisterProjectDataChange(10);
}

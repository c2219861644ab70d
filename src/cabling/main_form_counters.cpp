// The main window's circuit counter operations: the recount of the active plan's counters with
// their pictures, and the palette page's commands that open the substitution window and help.
#include "shell/main_form.h"

#include "cabling/circuit_counters.h"
#include "cabling/fm_configure_counter_substitutions.h"
#include "catalogue/catalogue_symbols.h"
#include "common/paths.h"
#include "costing/product_ranges.h"
#include "plan/plan_geometry.h"
#include "plan/plan_page.h"
#include "platform/widgets/screen_fit.h"
#include "services/fm_help.h"

#include <QHash>
#include <map>
#include <tuple>

namespace {

// The picture of a counter that took a type: its type's symbol, turned as the component is.
QImage counterPicture(const CounterPictureChange& c) {
    return turnedForRotation(placedComponentSymbol(c.glyphImageFile, c.glyphSize), c.iconRotation);
}

} // namespace

void TfmMainForm::UpdateCircuitCounters() {
    if (PlanPage* page = ActivePlanPage())
        recountPlanCircuitCounters(*this, page->Tag, page);
}

void recountPlanCircuitCounters(TfmMainForm& f, int plan, PlanPage* page) {
    VirtualTable& placed = *f.vtPlacedComponents;
    const int row = placed.recNo();
    QVector<CounterPictureChange> changed;
    {
        // The rewritten rows are neither changes of the project nor a reason to recompute the
        // totals; the flag is lowered whatever happens on the way.
        const BusyFlag busy(f.btUpdatePrices->Tag);
        changed = recountCircuitCounters(placed, *f.vtPlacedLines, *f.vtComponents, plan,
                                         f.lbCircuitCounterSubs->text());
    }
    // A page not built yet takes the pictures from the rows when it is.
    refreshComponentSymbols();
    // Counters of one type and turn share their picture; one already shown is left as it is.
    std::map<std::tuple<QString, int, int>, QImage> pictures;
    for (const CounterPictureChange& c : changed) {
        if (!page || !page->built())
            break;
        if (!page->hasItem(c.name))
            continue;
        const std::tuple<QString, int, int> look{c.glyphImageFile, c.glyphSize, c.iconRotation};
        auto found = pictures.find(look);
        if (found == pictures.end())
            found = pictures.emplace(look, counterPicture(c)).first;
        const QImage& picture = found->second;
        if (page->itemPicture(c.name) != picture)
            page->setItemPicture(c.name, picture);
        page->resizeItem(c.name, picture.size());
    }
    if (row > 0 && row <= placed.recordCount())
        placed.setRecNo(row);
}

void TfmMainForm::SelectSubstituteComponents(QObject* Sender) {
    Q_UNUSED(Sender);
    TfmConfigureCounterSubstitutions* w = fmConfigureCounterSubstitutions;
    if (!w)
        return;
    w->move(x() + pcComponents->width() + 30, y() + height() / 5);
    keepWithinScreen(w);
    w->show();
    w->raise();
    w->activateWindow();
}

void TfmMainForm::CircuitCounterHelp(QObject* Sender) {
    Q_UNUSED(Sender);
    if (fmHelp)
        fmHelp->OpenWebsiteWindow("insights/#circuit-counter");
}

// The selection window's lines and cable paths: joining the members with lines of the line
// configuration's kind, taking the last connection back, and making, choosing, extending and
// reducing cable paths. The rows they write come from the chain rules of cabling/chain_lines.h.
#include "placement/fm_selected_components.h"

#include "cabling/cable_path_details.h"
#include "cabling/cable_path_queries.h"
#include "cabling/chain_lines.h"
#include "cabling/fm_cable_calculations.h"
#include "cabling/fm_line_configuration.h"
#include "cabling/line_tool.h"
#include "common/text_fields.h"
#include "placement/placement_rules.h"
#include "plan/fm_plan_tab_details.h"
#include "plan/plan_page.h"
#include "platform/dialogs/dialogs.h"
#include "platform/table/table_field.h"
#include "platform/table/virtual_table.h"
#include "platform/widgets/image.h"
#include "shell/main_form.h"

#include <QKeyEvent>
#include <QMenu>
#include <map>
#include <optional>

namespace {

// The kinds "Connect with Lines" joins with: the plain lines and the connection curve.
bool joinsWithLines(int kind) {
    return (kind >= 0 && kind <= 4) || kind == 7;
}

// The members from position first (0-based, selection order) on, where the plan holds them now.
QVector<ChainComponent> chainOfSelection(const VirtualTable& rows, const VirtualTable& placed,
                                         int plan, int first) {
    const TableField planField(placed, "TabLocationTag");
    const TableField nameField(placed, "Name");
    const TableField xField(placed, "LocationX");
    const TableField yField(placed, "LocationY");
    const TableField glyphField(placed, "GlyphSize");
    const TableField typeField(placed, "ComponentTypeID");
    // A member's row is most often still where it was when the member was taken; the plan's rows
    // are indexed by name only when one is not.
    QHash<QString, int> positionOf;
    bool indexed = false;
    const auto placedRowOf = [&](const QString& name, int taken) -> std::optional<int> {
        if (taken >= 0 && taken < placed.recordCount() && planField.intAt(placed, taken) == plan &&
            nameField.textAt(placed, taken) == name)
            return taken;
        if (!indexed) {
            indexed = true;
            for (int r = 0, n = placed.recordCount(); r < n; ++r)
                if (planField.intAt(placed, r) == plan)
                    positionOf.insert(nameField.textAt(placed, r), r);
        }
        const auto at = positionOf.constFind(name);
        return at == positionOf.constEnd() ? std::nullopt : std::optional<int>(*at);
    };
    QVector<ChainComponent> chain;
    const TableField rowName(rows, "Name");
    const TableField rowDescription(rows, "ComponentDescription");
    const TableField rowRecord(rows, "PlacedCompRecord");
    for (int i = std::max(0, first), n = rows.recordCount(); i < n; ++i) {
        const QString name = rowName.textAt(rows, i);
        const std::optional<int> at = placedRowOf(name, rowRecord.intAt(rows, i) - 1);
        if (!at)
            continue;
        ChainComponent c;
        c.name = name;
        c.description = rowDescription.textAt(rows, i);
        c.location = QPoint(xField.intAt(placed, *at), yField.intAt(placed, *at));
        c.glyphSize = glyphField.intAt(placed, *at);
        c.typeId = typeField.intAt(placed, *at);
        chain.append(c);
    }
    return chain;
}

// Puts the new ends on the plan, behind the component pictures they sit on, and into the rows.
void placeChainEnds(TfmMainForm& f, PlanPage& page, const QVector<LineEndRow>& ends) {
    const LineEndRowTable lines(*f.vtPlacedLines);
    for (const LineEndRow& end : ends) {
        PlanItemSetup setup;
        setup.name = end.controlName();
        setup.tag = end.LineTag;
        setup.pos = QPoint(end.LocationX, end.LocationY);
        setup.size = f.imLineEnds->size();
        setup.picture = f.imLineEnds->picture();
        setup.hint = f.lbLinetHint->text();
        page.createItem(setup);
        page.lowerItem(setup.name);
        lines.append(end);
    }
}

void appendJunctions(VirtualTable& junctions, const QVector<JunctionRow>& rows) {
    const ViewSignalsHeld held({&junctions}); // the grid follows the rows once
    for (const JunctionRow& j : rows) {
        junctions.append();
        junctions.setValue("CablePathID", j.cablePathId);
        junctions.setValue("ItemOrder", j.itemOrder);
        junctions.setValue("ComponentDescription", j.componentDescription);
        junctions.setValue("ComponentName", j.componentName);
        junctions.setValue("CableLength", 0.0);
        junctions.setValue("CableLengthNoEdit", 0.0);
        junctions.post();
    }
}

// The rows of path id on plan, by LineTag.
std::map<int, int> pathEndsOnPlan(const VirtualTable& lines, const QString& id, int plan) {
    const TableField pathField(lines, "CablePathID");
    const TableField planField(lines, "TabLocationTag");
    const TableField tagField(lines, "LineTag");
    std::map<int, int> ends;
    for (int r = 0, n = lines.recordCount(); r < n; ++r)
        if (pathField.textAt(lines, r) == id && planField.intAt(lines, r) == plan)
            ends.emplace(tagField.intAt(lines, r), r);
    return ends;
}

// The first end of path id anywhere in the project, in LineTag order: the path's pen and cost
// item. -1 when the path has no end.
int firstEndOfPath(const VirtualTable& lines, const QString& id) {
    const TableField pathField(lines, "CablePathID");
    const TableField tagField(lines, "LineTag");
    int found = -1;
    int lowest = 0;
    for (int r = 0, n = lines.recordCount(); r < n; ++r) {
        if (pathField.textAt(lines, r) != id)
            continue;
        const int tag = tagField.intAt(lines, r);
        if (found < 0 || tag < lowest) {
            found = r;
            lowest = tag;
        }
    }
    return found;
}

// Deletes the line end of tag when its picture is on page; tells whether it was.
bool deleteEndShownOn(VirtualTable& lines, PlanPage& page, int tag) {
    const QString name = "LineEnd" + QString::number(tag);
    if (!page.hasItem(name))
        return false;
    page.freeItem(name);
    if (lines.locate("LineTag", tag))
        lines.deleteRecord();
    return true;
}

// The Ctrl key let go on a control.
class ControlKeyUp : public QObject {
public:
    ControlKeyUp(QObject* parent, std::function<void()> released)
        : QObject(parent), released_(std::move(released)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Control)
            released_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> released_;
};

} // namespace

void TfmSelectedComponents::clearSelectedCablePath() {
    lbSelectedCablePath->clear();
    lbEndOfCablePath->clear();
    lbEndOfCablePath->Tag = 0;
    setCaption("Selected Components");
    btExtendCablePath->hide();
    btReduceCablePath->hide();
}

void TfmSelectedComponents::connectLineButtons() {
    connect(btLineJoinAll, &QPushButton::clicked, this, &TfmSelectedComponents::btLineJoinAllClick);
    connect(btUndoLineConnect, &QPushButton::clicked, this,
            &TfmSelectedComponents::btUndoLineConnectClick);
    connect(btConnectWithCablePath, &QPushButton::clicked, this,
            &TfmSelectedComponents::btConnectWithCablePathClick);
    connect(btExtendCablePath, &QPushButton::clicked, this,
            &TfmSelectedComponents::btExtendCablePathClick);
    connect(btReduceCablePath, &QPushButton::clicked, this,
            &TfmSelectedComponents::btReduceCablePathClick);
    connect(btOpenCablePathCalculations, &QPushButton::clicked, this,
            &TfmSelectedComponents::btOpenCablePathCalculationsClick);
    btClose->installEventFilter(new ControlKeyUp(btClose, [this] { btCloseKeyUp(); }));
}

void TfmSelectedComponents::ConnectAllWithLines() {
    TfmMainForm& f = *fmMainForm;
    TfmLineConfiguration& config = *fmLineConfiguration;
    PlanPage* page = f.ActivePlanPage();
    if (!page)
        return;
    const QVector<ChainComponent> chain =
        chainOfSelection(*vtSelectedComponents, *f.vtPlacedComponents, page->Tag, 0);
    if (!f.ItemNumbersLeft(0, 0, chainLineEndCount(chain)))
        return;
    // What was typed for a path shown in the window left open is written before the lines
    // change and the window's rows are given up.
    fmCableCalculations->WritePendingDetails();
    DeleteLinesBetweenSelectedComponents();
    const LineTool tool = config.currentTool();
    const int kind = tool.kind;
    QString text = NoComma(tool.text);
    if (text.isEmpty() && kind == lkCablePath)
        text = QString::fromLatin1(NewCablePathID);
    config.edLineText->setText(text);
    VirtualTable& lines = *f.vtPlacedLines;
    VirtualTable& undo = *f.vtLinesToDelete;
    VirtualTable& junctions = *fmCableCalculations->vtCablePathJunctions;
    undo.emptyTable();
    junctions.emptyTable();

    LineEndRow pen;
    pen.TabLocationTag = page->Tag;
    pen.TabDescription = f.pcPlans->tabText(f.pcPlans->indexOf(page));
    pen.LineColour = tool.colour;
    pen.LineWidth = kind == lkCablePath ? std::max(1, tool.width) : tool.width;
    pen.LineStyle = std::max(0, tool.style);
    pen.LinePath = kind;
    pen.Text = text;
    pen.TextFontName = tool.fontName;
    pen.TextFontSize = tool.fontSize;
    pen.CablePathID = text;
    ChainOptions options;
    options.firstTag = lines.Tag;
    options.cablePath = kind == lkCablePath;
    if (kind == lkRectangleMemo)
        options.memo = config.memoForNewItem();
    const ChainLines made = chainLines(chain, pen, options);
    placeChainEnds(f, *page, made.ends);
    for (const LineEndRow& end : made.ends) {
        undo.append();
        undo.setValue("LineTag", end.LineTag);
        undo.post();
    }
    lines.Tag = made.nextTag;
    if (options.cablePath)
        appendJunctions(junctions, made.junctions);
    if (!chain.isEmpty() && chain.last().typeId == f.acMeasurementMarker)
        config.edLineText->clear();
    page->repaint();
    btUndoLineConnect->setEnabled(true);
    if (cbClosureMode->currentIndex() > 0)
        CloseThisWindow();
    if (options.cablePath) {
        TfmCableCalculations& calc = *fmCableCalculations;
        calc.edCablePathID->setText(text);
        calc.lbCablePathIDInTable->setText(text);
        config.edLineText->clear();
        calc.cbCablePathColour->setSelected(colourOfField(pen.LineColour));
        calc.edLineWidth->setText(QString::number(pen.LineWidth));
        calc.cbLineStyle->setCurrentIndex(pen.LineStyle);
        junctions.first();
        f.CableCalculations();
    }
}

void TfmSelectedComponents::btLineJoinAllClick() {
    if (joinsWithLines(fmLineConfiguration->cbLinePath->currentIndex())) {
        ConnectAllWithLines();
        return;
    }
    Dialogs::message(MsgKind::Warning, "Selected Configuration not applicable", mbOK);
    OpenLineConfiguration();
}

void TfmSelectedComponents::btUndoLineConnectClick() {
    TfmMainForm& f = *fmMainForm;
    VirtualTable& undo = *f.vtLinesToDelete;
    // Ends no longer on the shown plan (the user switched plans) keep their rows.
    if (PlanPage* page = f.ActivePlanPage()) {
        const TableField tagField(undo, "LineTag");
        for (int r = 0, n = undo.recordCount(); r < n; ++r)
            deleteEndShownOn(*f.vtPlacedLines, *page, tagField.intAt(undo, r));
        page->repaint();
    }
    undo.emptyTable();
    f.RegisterProjectDataChange(10);
    btUndoLineConnect->setEnabled(false);
}

void TfmSelectedComponents::btCloseKeyUp() {
    if (cbClosureMode->currentIndex() == 2 && selection_->count() >= 2 &&
        fmLineConfiguration->cbLinePath->currentIndex() == 7)
        ConnectAllWithLines();
}

// ------------------------------------------------------------------------------ cable paths

void TfmSelectedComponents::btConnectWithCablePathClick() {
    TfmMainForm& f = *fmMainForm;
    TfmLineConfiguration& config = *fmLineConfiguration;
    if (config.cbLinePath->currentIndex() != lkCablePath) {
        // The path's pen and name are set first; the next press (or Apply) makes it.
        config.cbLinePath->setCurrentIndex(lkCablePath);
        OpenLineConfiguration();
        return;
    }
    PlanPage* page = f.ActivePlanPage();
    if (!page)
        return;
    fmCableCalculations->DistanceBetweenMeasurementMarkersOnPlan(page->Tag);
    const double metres = f.vtPlanDetails->locate("TabSheetNumber", page->Tag)
                              ? f.vtPlanDetails->asFloat("MeasurementMtrs")
                              : 0.0;
    if (metres <= 1) {
        Dialogs::message(MsgKind::Warning,
                         "Please set the Measurement Marker Distance for this plan", mbOK);
        f.btNameTabClick();
        if (fmPlanTabDetails && fmPlanTabDetails->isVisible())
            fmPlanTabDetails->edMeasurementMtrs->setFocus();
        return;
    }
    ConnectAllWithLines();
}

void TfmSelectedComponents::btSelectAllOnCablePathClick() {
    if (vtSelectedComponents->isEmpty())
        return;
    TfmMainForm& f = *fmMainForm;
    const QStringList paths =
        cablePathsOfComponent(*f.vtPlacedLines, vtSelectedComponents->asString("Name"));
    if (paths.size() >= 2) {
        QMenu& menu = *f.puSelectCableRun;
        menu.clear();
        for (const QString& id : paths) {
            // The caption shows an "&" of the name as it is; the path is the item's own data.
            QAction* item = menu.addAction(QString(id).replace('&', "&&"));
            item->setData(id);
            connect(item, &QAction::triggered, this, [this, id] { puSelectCableRunClick(id); });
        }
        menu.popup(btSelectAllOnCablePath->mapToGlobal(QPoint(0, 0)));
        return;
    }
    puSelectCableRunClick(paths.isEmpty() ? QString() : paths.first());
}

void TfmSelectedComponents::puSelectCableRunClick(const QString& CablePathID) {
    if (CablePathID.isEmpty())
        return;
    // The members that are not on the path lose their outline with their membership.
    RestoreAllPlanImages();
    ImagesRestored = 0;
    selection_->clear();
    fmMainForm->SelectAllComponentsOnCablePath(CablePathID);
    btOpenCablePathCalculations->show();
}

void TfmSelectedComponents::btExtendCablePathClick() {
    TfmMainForm& f = *fmMainForm;
    PlanPage* page = f.ActivePlanPage();
    const int m = lbEndOfCablePath->Tag;
    const QString id = lbSelectedCablePath->text();
    if (selection_->count() == m) {
        Dialogs::message(MsgKind::Warning, "Select the Components to add to the Cable Path", mbOK);
        return;
    }
    if (!page || m < 1 || id.isEmpty())
        return;
    const QVector<ChainComponent> chain =
        chainOfSelection(*vtSelectedComponents, *f.vtPlacedComponents, page->Tag, m - 1);
    if (!f.ItemNumbersLeft(0, 0, chainLineEndCount(chain)))
        return;
    fmCableCalculations->DistanceBetweenMeasurementMarkersOnPlan(page->Tag);
    const int distance = fmCableCalculations->MarkerDistance();
    const double metres = f.vtPlanDetails->locate("TabSheetNumber", page->Tag)
                              ? f.vtPlanDetails->asFloat("MeasurementMtrs")
                              : 0.0;

    VirtualTable& lines = *f.vtPlacedLines;
    LineEndRow pen;
    if (const int first = firstEndOfPath(lines, id); first >= 0) {
        const LineEndRow path = LineEndRowTable(std::as_const(lines)).read(first);
        pen.LineColour = path.LineColour;
        pen.LineWidth = path.LineWidth;
        pen.LineStyle = path.LineStyle;
        pen.CableSubComponentID = path.CableSubComponentID;
    }
    pen.TabLocationTag = page->Tag;
    pen.TabDescription = f.pcPlans->tabText(f.pcPlans->indexOf(page));
    pen.LinePath = lkCablePath;
    pen.TextFontName.clear();
    pen.TextFontSize = 0;
    pen.CablePathID = id;
    ChainOptions options;
    options.firstTag = lines.Tag;
    options.cablePath = true;
    options.firstOrder = 2 * m - 1;
    options.closeJunctions = false;
    ChainLines made = chainLines(chain, pen, options);
    for (qsizetype i = 0; i + 1 < made.ends.size(); i += 2)
        made.ends[i].CableLengthRun =
            chainRunLength(made.ends[i], made.ends[i + 1], metres, distance);
    placeChainEnds(f, *page, made.ends);
    lines.Tag = made.nextTag;
    // The cable calculations window's rows follow the path as it now is, with its allowances,
    // runs and cost item, whichever path they held before.
    fmCableCalculations->GetCablePathDetails(id);
    lbEndOfCablePath->Tag = m + int(made.ends.size() / 2);
    lbEndOfCablePath->setText(QString::number(lbEndOfCablePath->Tag));
    page->repaint();
}

void TfmSelectedComponents::btReduceCablePathClick() {
    TfmMainForm& f = *fmMainForm;
    PlanPage* page = f.ActivePlanPage();
    const QString id = lbSelectedCablePath->text();
    if (!page || id.isEmpty())
        return;
    VirtualTable& lines = *f.vtPlacedLines;
    const std::map<int, int> ends = pathEndsOnPlan(lines, id, page->Tag);
    if (ends.size() < 2)
        return;
    // The newest line: its second end, then its first. Only what is shown here is taken away,
    // and only a reduction that took something counts.
    auto newest = ends.rbegin();
    const int second = newest->first;
    const int first = std::next(newest)->first;
    const QStringList left = componentsOfEnds(lines, {first, second});
    if (!deleteEndShownOn(lines, *page, second))
        return;
    deleteEndShownOn(lines, *page, first);
    // The component the path no longer reaches gives up the path's cost item.
    settleCostItemsOf(lines, *f.vtPlacedComponents, left);
    lbEndOfCablePath->Tag = lbEndOfCablePath->Tag - 1;
    lbEndOfCablePath->setText(QString::number(lbEndOfCablePath->Tag));
    if (lbEndOfCablePath->text() == "1") {
        clearSelectedCablePath();
    }
    f.RegisterProjectDataChange(10);
    fmCableCalculations->GetCablePathDetails(id);
    page->repaint();
}

void TfmSelectedComponents::btOpenCablePathCalculationsClick() {
    btOpenCablePathCalculations->hide();
    TfmCableCalculations& calc = *fmCableCalculations;
    calc.vtCablePathsForPlan->Tag = 1;
    calc.CompileDetailsForAllCablePathsOnPlan();
    calc.vtCablePathsForPlan->Tag = 0;
    calc.GetCablePathDetails(lbSelectedCablePath->text());
    fmMainForm->CableCalculations();
    CloseThisWindow();
}

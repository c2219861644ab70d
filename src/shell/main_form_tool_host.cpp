// The main window as the host of its plan tools: each service is the window's own operation or
// control, so the tools' gestures run exactly the window's steps.
#include "shell/main_form_tool_host.h"

#include "cabling/line_end_tool.h"
#include "placement/component_tool.h"
#include "plan/band_selection_tool.h"
#include "plan/frame_handle_drop.h"
#include "plan/frame_handle_tool.h"
#include "platform/widgets/shown.h"
#include "services/window_registry.h"
#include "shell/main_form.h"

namespace {

// Carries the tools' calls to the form. The host is a QObject child of the form, so Qt deletes it
// with the window and f never needs releasing. Calls that simply forward keep their arguments as
// they came; the handle menu, the offer of a band and the band's corners are worked out here.
class MainFormToolHost final : public QObject, public PlanToolHost {
public:
    explicit MainFormToolHost(TfmMainForm& form) : QObject(&form), f(form) {
        // The name lets findChild pick the host out among the form's children.
        setObjectName(QStringLiteral("planToolHost"));
    }

    void PlaceComponentWithMouseDown(PlanPage& page, Qt::MouseButton button,
                                     const ShiftState& shift, QPoint at) override {
        f.PlaceComponentWithMouseDown(page, button, shift, at);
    }
    void PlaceLineWithMouseDown(PlanPage& page, Qt::MouseButton button, const ShiftState& shift,
                                QPoint at) override {
        f.PlaceLineWithMouseDown(page, button, shift, at);
    }
    bool beginPlanItemPress(PlanItem* item, QPoint at) override {
        return f.beginPlanItemPress(item, at);
    }
    void startComponentDrag(const ShiftState& shift) override { f.startComponentDrag(shift); }
    void startLineEndDrag() override { f.startLineEndDrag(); }
    void deleteWithPress(PlanPage& page, PlanItem* item, bool markerMenu) override {
        f.deleteWithPress(page, item, markerMenu);
    }
    void SetLineDrawMode(const QString& mode) override { f.SetLineDrawMode(mode); }
    // The position arrives in the coordinates of pcPlans, while popup() wants a screen position,
    // hence the mapping. The legend's corner handle gets the legend's menu; any other handle value
    // falls to the frame size menu.
    void popupHandleMenu(int handle, QPoint plansPos) override {
        const QPoint at = f.pcPlans->mapToGlobal(plansPos);
        (handle == LegendCornerHandle ? f.puLegendRightClick : f.puPlanFrameSize)->popup(at);
    }

    void CreateComponentImageToFollowMouse(const QString& itemType) override {
        f.CreateComponentImageToFollowMouse(itemType);
    }
    void MoveComponentImageToFollowMouse(PlanPage& page, PlanItem* item, QPoint pos) override {
        f.MoveComponentImageToFollowMouse(page, item, pos);
    }
    void DeleteComponentImageToFollowMouse() override { f.DeleteComponentImageToFollowMouse(); }

    void dropComponentGesture(PlanPage& page, const PlanDrop& drop) override {
        f.dropComponentGesture(page, drop);
    }
    void dropLineEndGesture(PlanPage& page, const PlanDrop& drop) override {
        f.dropLineEndGesture(page, drop);
    }
    void dropMarkerGesture(PlanPage& page, int handle, const PlanDrop& drop) override {
        f.dropMarkerGesture(page, handle, drop);
    }

    void SingleClickLine(PlanItem* item) override { f.SingleClickLine(item); }
    void DoubleClickComponent(PlanItem* item) override { f.DoubleClickComponent(item); }
    void DoubleClickLine(PlanItem* item) override { f.DoubleClickLine(item); }

    void SetMouseCursorOverPlan(PlanPage& page) override { f.SetMouseCursorOverPlan(page); }
    void SetMouseCursorNotOverPlan(PlanPage& page) override { f.SetMouseCursorNotOverPlan(page); }
    void IdentifyClickedPlacedComponent(PlanItem* item) override {
        f.IdentifyClickedPlacedComponent(item);
    }
    void UnIdentifyClickedPlacedComponent(PlanItem* item) override {
        f.UnIdentifyClickedPlacedComponent(item);
    }

    // Worked out afresh at each call, with nothing remembered between presses: one shown window of
    // the five is enough to refuse the band.
    bool bandSelectionOffered() const override {
        // No band is started while a window that works on the plan's components is open.
        for (const char* name : {"fmSelectedComponents", "fmLineConfiguration",
                                 "fmPlacedComponentsEdit", "fmPlanTabDetails", "fmTabReplication"})
            if (isShown(programWindow(name)))
                return false;
        // The button serves as the flag here. isHidden() tells whether the button itself was
        // hidden, so it still counts as shown when only a parent is out of sight; isVisible()
        // would refuse the band then.
        return !f.btSelectHelp->isHidden();
    }
    // The labels' text is the only store of the start that the host uses. A start of (120, 45) is
    // written as "120" and "45" and read back the same; an empty or non-numeric label reads as 0.
    QPoint bandStart() const override {
        return QPoint(f.lbStartX->text().toInt(), f.lbStartY->text().toInt());
    }
    void setBandStart(QPoint at) override {
        f.lbStartX->setText(QString::number(at.x()));
        f.lbStartY->setText(QString::number(at.y()));
    }
    void setBandEnd(QPoint at) override {
        f.lbEndX->setText(QString::number(at.x()));
        f.lbEndY->setText(QString::number(at.y()));
    }
    void SelectSurroundedComponents() override { f.SelectSurroundedComponents(); }

private:
    TfmMainForm& f;
};

} // namespace

// The order matters: the component and line-end tools take references to the band selection and
// frame handle tools, so those are made first. Call it once per window, since a second call would
// overwrite the pointers while the first host stays a child of the form.
void createPlanTools(TfmMainForm& form) {
    const PlanToolContext context{form, *new MainFormToolHost(form)};
    PlanTools& tools = form.planTools;
    tools.bandSelection = new BandSelectionTool(context);
    tools.frameHandles = new FrameHandleTool(context);
    tools.components = new ComponentTool(context, *tools.bandSelection, *tools.frameHandles);
    tools.lineEnds = new LineEndTool(context, *tools.bandSelection);
    form.SetPlanTool(tools.components);
}

void useLineDrawModeTool(TfmMainForm& form, bool lineDrawing) {
    const PlanTools& tools = form.planTools;
    // The pointers start as null, so a call before createPlanTools has made both tools changes
    // nothing. The cast gives the two unrelated pointer types of the conditional a common one,
    // PlanTool*.
    if (tools.components && tools.lineEnds)
        form.SetPlanTool(lineDrawing ? static_cast<PlanTool*>(tools.lineEnds) : tools.components);
}

/*
 * Edits the placed component in the current row of vtPlacedComponents: its turn, special price and
 * comment. Typed text waits in field links until commitTypedValues moves it into the row; Save or
 * a turn then posts it, while Cancel or a hide by command drops it. The main window's last
 * double-clicked picture name ties the row to its picture, so row and name must mean the same
 * component. The cable path button hands over to the cable calculations window and closes this
 * one.
 */
#include "placement/fm_placed_components_edit.h"

#include "cabling/cable_path_queries.h"
#include "cabling/fm_cable_calculations.h"
#include "catalogue/catalogue_settings.h"
#include "catalogue/catalogue_symbols.h"
#include "catalogue/fm_edit_component_details.h"
#include "common/number_text.h"
#include "costing/costing_views.h"
#include "placement/component_edit_rules.h"
#include "placement/fm_selected_components.h"
#include "placement/placement_rules.h"
#include "plan/plan_geometry.h"
#include "plan/plan_page.h"
#include "platform/dialogs/dialogs.h"
#include "platform/table/field_edit_link.h"
#include "platform/table/table_pass_scope.h"
#include "platform/table/virtual_table.h"
#include "platform/widgets/image.h"
#include "platform/widgets/make_control.h"
#include "platform/widgets/screen_fit.h"
#include "platform/widgets/shown.h"
#include "shell/main_form.h"

#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <QHideEvent>
#include <algorithm>
#include <functional>

TfmPlacedComponentsEdit* fmPlacedComponentsEdit = nullptr;

namespace {

// The layout below is computed from this width, and the constructor fixes the window to it: the
// description, for example, is 502 - 50 = 452 wide.
constexpr int ClientWidth = 502;
constexpr int ClientHeight = 206;

// Runs handler when edit loses the focus, as the edit's exit event.
class ExitWatcher : public QObject {
public:
    // The edit is the parent and so owns the watcher, which is why the caller need not keep the
    // pointer.
    ExitWatcher(QWidget* edit, std::function<void()> handler)
        : QObject(edit), handler_(std::move(handler)) {
        edit->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusOut)
            handler_();
        // False lets the edit receive the event as well; returning true would keep its own focus
        // handling from running.
        return false;
    }

private:
    std::function<void()> handler_;
};

TLabel* captionAt(QWidget* parent, const QString& text, QRect where) {
    // Owned by parent, like the other controls made here without a stored pointer.
    auto* label = new TLabel(text, parent);
    label->setGeometry(where);
    return label;
}

} // namespace

TfmPlacedComponentsEdit::TfmPlacedComponentsEdit(QWidget* parent) : TForm(parent) {
    setObjectName("fmPlacedComponentsEdit");
    setCaption("Component Details Edit");
    QFont font("Tahoma");
    font.setPointSize(8);
    setFont(font);
    // Null when there is no main window yet; the field links are then not made. The methods that
    // show or change a component use the table without a test, so they need a window built after
    // the main one.
    dsPlacedComponents = fmMainForm ? fmMainForm->vtPlacedComponents : nullptr;

    imComponentImage = new TImage(this);
    imComponentImage->setObjectName("imComponentImage");
    imComponentImage->setGeometry(8, 8, 25, 25);
    dtComponentDescription = new DbText(dsPlacedComponents, "ComponentDescription", this);
    dtComponentDescription->setObjectName("dtComponentDescription");
    dtComponentDescription->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont bold("Tahoma");
    bold.setPointSize(10);
    bold.setBold(true);
    dtComponentDescription->setFont(bold);
    dtComponentDescription->setGeometry(42, 8, ClientWidth - 50, 25);

    rgRotateIcon = makeControl<RadioGroup>("rgRotateIcon", this, "Rotate Icon");
    rgRotateIcon->setItems({"0", "90", "180", "270"});
    // As tall as its four items need in the screen's font, at least its designed height.
    rgRotateIcon->setGeometry(8, 40, 96, std::max(124, rgRotateIcon->minimumSizeHint().height()));

    plPriceDetails = makeControl<TPanel>("plPriceDetails", this);
    plPriceDetails->setGeometry(112, 38, ClientWidth - 118, 50);
    captionAt(plPriceDetails, "Standard Price:", QRect(4, 2, 84, 22));
    makeControl(NAMED(edStandardRate), plPriceDetails);
    edStandardRate->setGeometry(88, 2, 96, 22);
    // The standard price is shown for reference and cannot be typed into here.
    edStandardRate->setEnabled(false);
    edStandardRate->setFocusPolicy(Qt::NoFocus);
    captionAt(plPriceDetails, "Special Price:", QRect(196, 2, 80, 22));
    makeControl(NAMED(edSpecialPrice), plPriceDetails);
    edSpecialPrice->setGeometry(276, 2, 100, 22);
    captionAt(plPriceDetails, "Project Markup Factor does not apply to Special Prices",
              QRect(4, 28, ClientWidth - 126, 18));

    captionAt(this, "Comment:", QRect(116, 94, 66, 22));
    makeControl(NAMED(dePriceComment), this);
    dePriceComment->setGeometry(182, 94, ClientWidth - 188, 22);

    captionAt(this, "Copy", QRect(116, 122, 36, 20));
    makeControl(NAMED(cbCopySpecialPrice), this, "Special Price");
    cbCopySpecialPrice->setGeometry(154, 122, 104, 20);
    makeControl(NAMED(cbCopyComment), this, "Comment");
    cbCopyComment->setGeometry(262, 122, 90, 20);
    captionAt(this, "... to all components of this type on this plan",
              QRect(116, 142, ClientWidth - 122, 20));

    makeControl(NAMED(btDeleteComponent), this, "Delete");
    btDeleteComponent->setGeometry(104, 172, 78, 26);
    makeControl(NAMED(btCancel), this, "Cancel");
    btCancel->setGeometry(188, 172, 78, 26);
    makeControl(NAMED(btSelectCablePath), this, "Cable Path Details");
    btSelectCablePath->setGeometry(272, 172, 118, 26);
    makeControl(NAMED(btSaveComponentEdit), this, "Save and Close");
    btSaveComponentEdit->setGeometry(396, 172, 100, 26);

    dtType = new DbText(dsPlacedComponents, "ComponentTypeID", this);
    dtType->setObjectName("dtType");
    dtType->hide();
    makeControl<TLabel>("lbTypeID", this, "Type ID")->hide();
    // Never shown: Save uses it to hold the cleaned price text that it parses and quotes in its
    // warning.
    makeControl(NAMED(lbPrice), this, "Price")->hide();

    // Without a table the links keep their null state, which commitTypedValues and refreshLinks
    // test for.
    if (dsPlacedComponents) {
        standardRateLink_ = new FieldEditLink(edStandardRate, dsPlacedComponents, "StandardRate");
        specialPriceLink_ = new FieldEditLink(edSpecialPrice, dsPlacedComponents, "SpecialPrice");
        commentLink_ = new FieldEditLink(dePriceComment, dsPlacedComponents, "PriceComment");
    }
    // Puts 0.00 into a price box left empty, so that a later commit finds an amount.
    new ExitWatcher(edSpecialPrice, [this] { edSpecialPriceExit(); });

    connect(rgRotateIcon, &RadioGroup::Click, this, &TfmPlacedComponentsEdit::rgRotateIconClick);
    connect(btSaveComponentEdit, &QPushButton::clicked, this,
            &TfmPlacedComponentsEdit::btSaveComponentEditClick);
    connect(btCancel, &QPushButton::clicked, this, &TfmPlacedComponentsEdit::btCancelClick);
    connect(btDeleteComponent, &QPushButton::clicked, this,
            &TfmPlacedComponentsEdit::btDeleteComponentClick);
    connect(btSelectCablePath, &QPushButton::clicked, this,
            &TfmPlacedComponentsEdit::btSelectCablePathClick);

    // FormCreate: the window keeps the size it is made with.
    setFixedSize(ClientWidth, ClientHeight);
}

// ------------------------------------------------------------------------------ showing

void TfmPlacedComponentsEdit::ShowHoveredComponent() {
    // Shows the current row, so the caller must have made the wanted component current.
    VirtualTable& c = *dsPlacedComponents;
    imComponentImage->hide();
    // While Tag is 1 rgRotateIconClick returns at once, so setting the index from code does not
    // post a turn to the row.
    rgRotateIcon->Tag = 1;
    rgRotateIcon->setItemIndex(0);
    const int type = c.asInteger("ComponentTypeID");
    // A type gone from the suite is shown on the plan by the default glyph, which a turn then
    // starts from.
    imComponentImage->setPicture(defaultComponentSymbol());
    if (fmMainForm->vtComponents->locate("ComponentTypeID", type)) {
        // Kept unturned, because rgRotateIconClick turns this picture by the full stored angle.
        imComponentImage->setPicture(TfmSelectedComponents::normalPicture(type, 0));
        imComponentImage->show();
        // The items stand in steps of 90 degrees, so a stored 270 selects index 3.
        rgRotateIcon->setItemIndex(c.asInteger("IconRotation") / 90);
    }
    // From here on a click by the user counts again.
    rgRotateIcon->Tag = 0;
}

void TfmPlacedComponentsEdit::FormShow() {
    TfmMainForm& f = *fmMainForm;
    plPriceDetails->setVisible(!pricingSuppressed());
    // Cleared at every showing, so a copy chosen for one component is not repeated for the next.
    cbCopySpecialPrice->setChecked(false);
    cbCopyComment->setChecked(false);
    btSelectCablePath->hide();
    VirtualTable& c = *dsPlacedComponents;
    // Offered only while the calculations window is not shown; the kind of the component's first
    // linked line row then decides. On an empty table the button stays hidden.
    if (!isShown(fmCableCalculations) && !c.isEmpty())
        btSelectCablePath->setVisible(firstLineKindOf(*f.vtPlacedLines, c.asString("Name")) ==
                                      CablePathKind);
    // The edits take their text from the row that is current now.
    refreshLinks();
    RelocateComponentsEditWindow();
}

void TfmPlacedComponentsEdit::RelocateComponentsEditWindow() {
    TfmMainForm& f = *fmMainForm;
    const VirtualTable& c = *dsPlacedComponents;
    if (c.isEmpty())
        return;
    // The place of the plan tabs inside the main window, which shifts the component's plan
    // position.
    const QPoint plans = f.pcPlans->mapTo(&f, QPoint(0, 0));
    const QPoint location(c.asInteger("LocationX"), c.asInteger("LocationY"));
    // The frame size is handed in by placeWindow. location and plans are copied into the function,
    // so it does not depend on these locals or on the table's cursor.
    placeWindow(this, [&f, location, plans](QSize frame) {
        return editorWindowPosition(f.frameGeometry(), frame, location, plans);
    });
}

bool TfmPlacedComponentsEdit::event(QEvent* e) {
    // Handled in passing: the event still goes on to TForm.
    if (e->type() == QEvent::WindowDeactivate)
        FormDeactivate();
    return TForm::event(e);
}

// A spontaneous hide comes from the window system, such as minimising, and keeps what was typed.
// Save has posted the row before it hides the window, so on that way nothing is left to cancel.
void TfmPlacedComponentsEdit::hideEvent(QHideEvent* e) {
    TForm::hideEvent(e);
    // Hidden by another window's command (a plan tab change, a snapshot): what was typed is
    // dropped as by Cancel, so the row is not left in edit state.
    if (!e->spontaneous())
        dropTypedValues();
    FormDeactivate();
}

void TfmPlacedComponentsEdit::FormDeactivate() {
    // The constructor allows for a missing main window, and window events may arrive in that state
    // too, hence the tests.
    if (fmMainForm && fmMainForm->btLineDraw)
        fmMainForm->btLineDraw->setEnabled(true);
}

// ------------------------------------------------------------------------------ editing

bool TfmPlacedComponentsEdit::commitTypedValues() {
    // Moves the typed texts into the row without posting, which is left to the callers. False
    // means that the price was refused; the comment has then not been committed, and the caller
    // must stop.
    if (specialPriceLink_ && !specialPriceLink_->commit()) {
        Dialogs::message(MsgKind::Warning, "\"" + edSpecialPrice->text().trimmed() +
                                               "\" is not a valid Special Price\n\nEnter an "
                                               "amount such as 1250.00");
        // Back to the box, so the amount can be corrected directly.
        edSpecialPrice->setFocus();
        return false;
    }
    if (commentLink_)
        commentLink_->commit();
    return true;
}

void TfmPlacedComponentsEdit::rgRotateIconClick() {
    // The index is being set by code, not by the user.
    if (rgRotateIcon->Tag == 1)
        return;
    TfmMainForm& f = *fmMainForm;
    VirtualTable& c = *dsPlacedComponents;
    if (c.isEmpty())
        return;
    if (!commitTypedValues()) {
        // The turn waits for a price that can be posted with it.
        rgRotateIcon->Tag = 1;
        // Puts the buttons back to the stored turn, with Tag raised so that this does not start
        // another turn.
        rgRotateIcon->setItemIndex(c.asInteger("IconRotation") / 90);
        rgRotateIcon->Tag = 0;
        return;
    }
    // A commit above may already have opened the row for editing; then the turn joins those values
    // and one post stores them together.
    if (c.state() == TableState::Browse)
        c.edit();
    // Index 0 to 3 becomes 0, 90, 180 or 270.
    c.setValue("IconRotation", rgRotateIcon->ItemIndex() * 90);
    c.post();
    // The row is already posted here, so without a page or picture the turn is still stored and
    // just the drawing is skipped.
    PlanPage* page = f.ActivePlanPage();
    if (!page || !page->hasItem(f.imLastDoubleClickedImage))
        return;
    // From the unturned glyph every time, so the picture ends at the chosen turn whatever turn
    // it had before.
    QImage picture = imComponentImage->picture();
    picture = turnedForRotation(picture, c.asInteger("IconRotation"));
    page->setItemPicture(f.imLastDoubleClickedImage, picture);
}

void TfmPlacedComponentsEdit::edSpecialPriceExit() {
    // Goes through the link, so the replacement counts as typed text and is committed like any
    // other amount. Running it twice changes nothing, as the box is no longer empty.
    if (edSpecialPrice->text().isEmpty() && specialPriceLink_)
        specialPriceLink_->setTypedText("0.00");
}

void TfmPlacedComponentsEdit::btSaveComponentEditClick() {
    TfmMainForm& f = *fmMainForm;
    VirtualTable& c = *dsPlacedComponents;
    // Save takes the focus from the price box: its exit comes first.
    edSpecialPriceExit();
    if (!commitTypedValues())
        return;
    // Posted before any copying, because the copy loop moves to other rows.
    if (c.state() != TableState::Browse)
        c.post();
    const bool copyPrice = cbCopySpecialPrice->isChecked();
    const bool copyComment = cbCopyComment->isChecked();
    if ((copyPrice || copyComment) && !c.isEmpty()) {
        // "$1,250.00" becomes "1250.00", which is what gets parsed and shown if it is refused.
        lbPrice->setText(copiedPriceText(edSpecialPrice->text()));
        Currency price;
        // Checked before the loop, so a refused price changes none of the other rows. The edited
        // component itself has been posted by now, and the window stays open.
        if (copyPrice && !parseMoneyText(lbPrice->text(), price)) {
            Dialogs::message(MsgKind::Warning, "\"" + lbPrice->text() +
                                                   "\" is not a valid Special Price\n\nNo "
                                                   "components were updated");
            return;
        }
        PlanPage* page = f.ActivePlanPage();
        // Without an active page the component's own plan is used.
        const int plan = page ? page->Tag : c.asInteger("TabLocationTag");
        const int type = c.asInteger("ComponentTypeID");
        // Plan, type and comment are read before the loop, since afterwards the current row is
        // another one.
        const QString comment = c.asString("PriceComment");
        int count = 0;
        {
            // The inner block ends the pass before the message box below opens.
            const TablePassScope pass(c);
            // The bookmarks are collected in full before the first edit, so posting rows cannot
            // disturb the search. The edited component matches too and is part of the count.
            for (const Bookmark row : rowsOfTypeOnPlan(c, plan, type)) {
                c.gotoBookmark(row);
                c.edit();
                if (copyPrice)
                    c.fieldByName("SpecialPrice").setAsCurrency(price);
                if (copyComment)
                    c.setValue("PriceComment", comment);
                c.post();
                ++count;
            }
            // Once after the loop, not per row, as the totals depend on the finished set of
            // prices.
            f.RecalculateProjectTotals();
        }
        if (count != 0)
            Dialogs::message(MsgKind::Information, QString::number(count) + " Components Updated",
                             mbOK);
    }
    // Reached only when the commit and any price check succeeded; a refusal returns earlier and
    // leaves the window open.
    hide();
    f.CheckAutoSaveTally();
}

void TfmPlacedComponentsEdit::btCancelClick() {
    // Drops what has not been posted. A turn chosen earlier was posted at once, together with the
    // values typed up to then, so Cancel does not undo it.
    dropTypedValues();
    hide();
}

void TfmPlacedComponentsEdit::dropTypedValues() {
    VirtualTable* c = dsPlacedComponents;
    // In Browse state there is no open edit to cancel, so a second call, as when Cancel's hide
    // reaches hideEvent, does no harm.
    if (c && c->state() != TableState::Browse)
        c->cancel();
    // After the cancel, so the boxes return to the stored values instead of keeping the typed
    // text.
    refreshLinks();
}

void TfmPlacedComponentsEdit::refreshLinks() {
    for (FieldEditLink* link : {standardRateLink_, specialPriceLink_, commentLink_})
        if (link)
            link->refresh();
}

void TfmPlacedComponentsEdit::btDeleteComponentClick() {
    TfmMainForm& f = *fmMainForm;
    PlanPage* page = f.ActivePlanPage();
    // The picture is found by the name stored at the last double click; with no page or no such
    // picture there is nothing to delete.
    PlanItem* image = page ? page->findItem(f.imLastDoubleClickedImage) : nullptr;
    if (!image)
        return;
    // What was typed goes with the component; the question may still keep it.
    f.DeleteClickedPlacedComponent(image);
}

// ------------------------------------------------------------------------------ cable paths

void TfmPlacedComponentsEdit::btSelectCablePathClick() {
    const VirtualTable& c = *dsPlacedComponents;
    const QStringList paths =
        c.isEmpty() ? QStringList()
                    : cablePathsOfComponent(*fmMainForm->vtPlacedLines, c.asString("Name"));
    // The main window's menu of a component's paths, shared with the selection window.
    TPopupMenu* menu = fmMainForm->puSelectCableRun;
    // The menu is shared, so entries from its previous use must go first.
    menu->clear();
    for (int i = 0; i < paths.size(); ++i) {
        // A single "&" in a menu caption marks a shortcut key and is not drawn, so "A&B" is passed
        // as "A&&B".
        auto* item = new TMenuItem(QString(paths[i]).replace('&', "&&"), menu);
        item->Tag = i + 1;
        // The identifier as it is, whatever "&" the menu shows in its caption.
        const QString path = paths[i];
        // path is captured by value because the item is triggered after this method has returned.
        connect(item, &QAction::triggered, this, [this, path] { puSelectCableRunClick(path); });
        item->setData(path);
        menu->addAction(item);
    }
    // With several paths the user chooses and the menu entry opens the path; one path, or none,
    // goes straight on below.
    if (paths.size() >= 2) {
        menu->popup(btSelectCablePath->mapToGlobal(QPoint(0, btSelectCablePath->height())));
        return;
    }
    // No path at all passes an empty identifier and still opens the calculations window.
    openCablePath(paths.isEmpty() ? QString() : paths.first());
}

void TfmPlacedComponentsEdit::puSelectCableRunClick(const QString& CablePathID) {
    openCablePath(CablePathID);
}

void TfmPlacedComponentsEdit::GetCablePathDetails(const QString& CablePathID) {
    fmCableCalculations->GetCablePathDetails(CablePathID);
}

void TfmPlacedComponentsEdit::openCablePath(const QString& CablePathID) {
    TfmCableCalculations& w = *fmCableCalculations;
    // The path's own page first: turning the page shows the path of the current path row, which
    // the details below then replace.
    w.pcCablePathDetails->setCurrentWidget(w.tsSelectedCablePath);
    // Tag is 1 just for the compile and must be set back before the details are loaded.
    w.vtCablePathsForPlan->Tag = 1;
    w.CompileDetailsForAllCablePathsOnPlan();
    w.vtCablePathsForPlan->Tag = 0;
    // Comes after the compile, so the chosen path's details are the ones left showing.
    GetCablePathDetails(CablePathID);
    fmMainForm->CableCalculations();
    // This hide goes through hideEvent, so text typed but not saved is dropped when the user moves
    // on to the cable path.
    hide();
    fmMainForm->CheckAutoSaveTally();
}

// Line draw mode on the main window, and highlighting the two ends of a clicked line.
#include "cabling/fm_line_configuration.h"
#include "cabling/fm_line_options_and_hints.h"
#include "cabling/line_draw_mode.h"
#include "plan/plan_page.h"
#include "platform/table/table_field.h"
#include "platform/table/virtual_table.h"
#include "platform/widgets/image.h"
#include "platform/widgets/make_control.h"
#include "platform/widgets/screen_fit.h"
#include "services/main_window_face.h"
#include "services/window_registry.h"
#include "shell/main_form.h"

#include <QAbstractButton>

namespace {

// The main button and its floating copy show the mode's picture.
void showLineDrawPicture(TfmMainForm& form, bool on) {
    const QIcon icon(QPixmap::fromImage(lineDrawButtonPicture(on)));
    form.btLineDraw->setIcon(icon);
    if (auto* copy = qobject_cast<QAbstractButton*>(floatingToolbarCopy("btLineDraw")))
        copy->setIcon(icon);
}

} // namespace

void TfmMainForm::buildLineDrawControls() {
    makeControl(NAMED(imLineEndsHighlighted), this, {.geometry = QRect(0, 0, 16, 16)});
    imLineEndsHighlighted->setPicture(highlightedLineEndPicture());
    imLineEndsHighlighted->hide();
    makeControl(NAMED(lbHighlightedLine1), this)->hide();
    makeControl(NAMED(lbHighlightedLine2), this)->hide();
    // The toolbar button works from here on.
    showLineDrawPicture(*this, false);
    // As tall as the caption, so the button keeps the toolbar's height.
    btLineDraw->setIconSize(QSize(14, 14));
    btLineDraw->show();
    connect(btLineDraw, &QPushButton::clicked, this, [this] { btLineDrawClick(); });
}

void TfmMainForm::btLineDrawClick() {
    hideWindow("fmSelectedComponents");
    if (btLineDraw->Tag != 0) {
        SetLineDrawMode("OFF");
    } else if (fmLineOptionsAndHints->cbByPassLineOptionsWindow->isChecked()) {
        SetLineDrawMode("ON");
    } else {
        placeWindow(fmLineOptionsAndHints, centredOn(this));
        fmLineOptionsAndHints->show();
    }
}

void TfmMainForm::SetLineDrawMode(const QString& Mode) {
    const int mode = nextLineDrawMode(btLineDraw->Tag, Mode);
    // The button shows the mode's picture since the mode was last set: every press on a
    // component turns the mode off, and a picture set again lays out the toolbar again.
    const bool pictureShown = btLineDraw->Tag == mode;
    if (mode == 1) {
        btLineDraw->Tag = 1;
        if (!pictureShown)
            showLineDrawPicture(*this, true);
        placeWindow(fmLineConfiguration, bottomRightInside(this));
        fmLineConfiguration->btGetLineDetails->show();
        fmLineConfiguration->btApplyLineConfiguration->show();
        fmLineConfiguration->show();
        fmLineConfiguration->DrawLineSample();
    } else {
        if (!pictureShown)
            showLineDrawPicture(*this, false);
        btLineDraw->Tag = 0;
        fmLineConfiguration->hide();
        imLineEndsHighlighted->Tag = 0;
    }
    // The mode decides which tool the plans' mouse goes to.
    useLineDrawModeTool(*this, mode == 1);
    const VirtualTable& t = *vtPlacedLines;
    PlanPage* page = ActivePlanPage();
    if (t.isEmpty() || !page)
        return;
    // The rows are read where they stand: the table's current row stays, and its views are not
    // moved through every line end by each press on a component.
    const TableField linkField(t, "ComponentLink"), tagField(t, "LineTag");
    QString scratch;
    for (int r = 0, n = t.recordCount(); r < n; ++r) {
        if (!linkField.textRefAt(t, r, scratch).isEmpty())
            continue;
        const QString name = "LineEnd" + QString::number(tagField.intAt(t, r));
        if (!page->hasItem(name))
            continue; // an end of another plan
        page->setItemVisible(name, mode == 1);
        if (mode == 1) {
            page->raiseItem(name);
        } else {
            page->lowerItem(name);
            page->setItemPicture(name, imLineEnds->picture());
        }
    }
}

void TfmMainForm::SingleClickLine(PlanItem* Sender) {
    VirtualTable& t = *vtPlacedLines;
    PlanPage* page = ActivePlanPage();
    if (!page || !Sender)
        return;
    if (imLineEndsHighlighted->Tag != 0) {
        if (t.locate("LineTag", imLineEndsHighlighted->Tag)) {
            for (int tag : {t.asInteger("LineTag"), t.asInteger("OtherEndTag")}) {
                const QString name = "LineEnd" + QString::number(tag);
                if (page->hasItem(name))
                    page->setItemPicture(name, imLineEnds->picture());
            }
        }
        imLineEndsHighlighted->Tag = 0;
    }
    imLastPassedOverImage = Sender->Name();
    const int clicked = page->itemTag(Sender->Name());
    if (!t.locate("LineTag", clicked))
        return;
    page->setItemPicture(Sender->Name(), imLineEndsHighlighted->picture());
    lbHighlightedLine1->setText(t.asString("Name"));
    const QString other = "LineEnd" + QString::number(t.asInteger("OtherEndTag"));
    if (page->hasItem(other))
        page->setItemPicture(other, imLineEndsHighlighted->picture());
    lbHighlightedLine2->setText(other);
    imLineEndsHighlighted->Tag = clicked;
}

void TfmMainForm::UnHighlightLine() {
    PlanPage* page = ActivePlanPage();
    if (!page)
        return;
    const QString first = lbHighlightedLine1->text();
    const QString second = lbHighlightedLine2->text();
    if (page->hasItem(first) && page->hasItem(second)) {
        page->setItemPicture(first, imLineEnds->picture());
        page->setItemPicture(second, imLineEnds->picture());
    }
}

void TfmMainForm::DoubleClickLine(PlanItem* Sender) {
    UnHighlightLine();
    SingleClickLine(Sender);
    VirtualTable& t = *vtPlacedLines;
    if (imLineEndsHighlighted->Tag == 0 || t.asInteger("LineTag") != imLineEndsHighlighted->Tag)
        return;
    LineTool tool;
    tool.kind = t.asInteger("LinePath");
    tool.width = t.asInteger("LineWidth");
    tool.colour = t.asInteger("LineColour");
    tool.style = t.asInteger("LineStyle");
    tool.text = t.asString("Text");
    tool.memo = fmLineConfiguration->currentTool().memo; // the memo is not loaded
    tool.fontName = t.asString("TextFontName");
    tool.fontSize = t.asInteger("TextFontSize");
    fmLineConfiguration->setTool(tool);
    fmLineConfiguration->DrawLineSample();
}

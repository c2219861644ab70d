// The selection window on a shown plan: a plan of 1600 x 1200 with a 25-pixel socket type,
// components and lines added as rows before build() makes the page, and the band, the Ctrl +
// click and the window's shown buttons through real mouse input on the plan's viewport.
#pragma once

#include "plan/plan_fixture.h"

#include "model/project_rows.h"
#include "placement/fm_selected_components.h"
#include "placement/placement_rules.h"
#include "plan/plan_page.h"
#include "platform/table/virtual_table.h"
#include "services/fm_component_view.h"
#include "support/window_mouse.h"

namespace selection_window {

const QRgb Red = qRgb(255, 0, 0);
const QRgb Magenta = qRgb(255, 0, 255);
const QRgb Blue = qRgb(0, 0, 255);

class SelectionWindow : public PlanFixture {
protected:
    void SetUp() override {
        PlanFixture::SetUp();
        writePicture("Images/socket.png", QSize(25, 25), Qt::blue);
        addComponentType(5, "Socket", 25, "socket.png");
        addComponentType(901, "Marker", 25, QString());
        f->btSaveProject->Tag = 0; // no automatic save under the test
        settings_window::tick(fmComponentView->cbGridVisible, false);
        settings_window::tick(fmComponentView->cbConfirmComponentDelete, false);
        settings_window::close();
        addPlanRow(1, "Ground", picture, 1600, 1200, 0, 0, "100%");
    }

    // Component Comp + tag of type at (x, y) on plan 1; build() makes the page from the rows.
    void component(int tag, int x, int y, int type = 5) { addComponent(1, tag, type, x, y, 0); }
    // The plan's two markers, 200 pixels apart, marking metres (a cable path needs them set).
    void markers(double metres) {
        component(8, 100, 100, 901);
        component(9, 300, 100, 901);
        ASSERT_TRUE(f->vtPlanDetails->locate("TabSheetNumber", 1));
        f->vtPlanDetails->edit();
        f->vtPlanDetails->setValue("MeasurementMtrs", metres);
        f->vtPlanDetails->post();
    }
    void line(int tag, const QString& from, const QString& to, int kind = 2,
              const QString& path = QString()) {
        addLineEnd(1, tag, kind, 0, 0, from);
        addLineEnd(1, tag + 1, kind, 10, 10, to);
        for (const int t : {tag, tag + 1}) {
            ASSERT_TRUE(f->vtPlacedLines->locate("LineTag", t));
            f->vtPlacedLines->edit();
            f->vtPlacedLines->setValue("CablePathID", path);
            f->vtPlacedLines->post();
        }
    }
    void build() {
        f->vtPlacedComponents->Tag = 100;
        f->vtPlacedLines->Tag = 1000100;
        withoutQtWarningCheck([&] {
            // By code: a plan page built from its row, as opening a project builds it.
            f->AddPlanTab(PlanRow{.TabSheetNumber = 1,
                                  .ImageWidth = 1600,
                                  .ImageHeight = 1200,
                                  .ImageZoom = "100%"},
                          picture.isEmpty() ? QString() : "TabImages\\" + picture, false);
            QCoreApplication::processEvents();
        });
        page = f->ActivePlanPage();
        ASSERT_NE(page, nullptr);
        tally0 = f->Tag;
    }

    QWidget* viewport() const { return page->scrollBox()->viewport(); }
    // The selection outline's corner pixel of a component's plan picture.
    QRgb corner(const QString& name) const {
        const PlanItem* image = page->findItem(name);
        return image && !image->picture().isNull()
                   ? image->picture().pixel(image->picture().width() - 1, 0)
                   : 0;
    }
    QStringList members() const {
        QStringList names;
        for (const SelectionKey& k : fmSelectedComponents->selection().members())
            names << k.name;
        return names;
    }
    void band(QPoint from, QPoint to) {
        window_mouse::drag(viewport(), from, to, Qt::LeftButton, Qt::ShiftModifier);
    }
    // A Ctrl + click on the middle of a 25-pixel component picture.
    void ctrlClick(const QString& name) {
        const QPoint at = page->shownItemPosition(name) + QPoint(12, 12);
        // From the bare plan, so the component is entered and identified.
        window_mouse::move(viewport(), QPoint(2, 2));
        window_mouse::move(viewport(), at);
        window_mouse::press(viewport(), at, Qt::LeftButton, Qt::ControlModifier);
        window_mouse::release(viewport(), at, Qt::LeftButton, Qt::ControlModifier);
    }
    QStringList shownButtons() const {
        QStringList names;
        for (QWidget* w : fmSelectedComponents->fpContols->findChildren<QWidget*>(
                 QString(), Qt::FindDirectChildrenOnly))
            if (w->isVisible())
                names << w->objectName();
        return names;
    }

    QString picture;
    PlanPage* page = nullptr;
    int tally0 = 0;
};

} // namespace selection_window

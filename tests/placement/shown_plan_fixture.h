// Plan 1 ("Ground") built from the rows on a shown main window, with the mouse given through the
// plan's viewport: a double click and a Ctrl + click in the middle of a placed picture, arriving
// from the bare plan as a hand moves the pointer.
#pragma once

#include "plan/plan_fixture.h"

#include "model/project_rows.h"
#include "plan/plan_page.h"
#include "services/fm_component_view.h"
#include "support/window_mouse.h"

#include <QTest>

class ShownPlanFixture : public PlanFixture {
protected:
    void SetUp() override {
        PlanFixture::SetUp();
        f->btSaveProject->Tag = 0; // no automatic save under the test
        settings_window::tick(fmComponentView->cbGridVisible, false);
        settings_window::tick(fmComponentView->cbConfirmComponentDelete, false);
        settings_window::close();
        addPlanRow(1, "Ground", QString(), 1600, 1200, 0, 0, "100%");
    }

    // The page of plan 1 from the rows, with the counters past the test's numbers.
    void build() {
        f->vtPlacedComponents->Tag = 100;
        f->vtPlacedLines->Tag = 1000100;
        withoutQtWarningCheck([&] {
            // By code: a plan page built from its row, as opening a project builds it.
            f->AddPlanTab(PlanRow{.TabSheetNumber = 1,
                                  .ImageWidth = 1600,
                                  .ImageHeight = 1200,
                                  .ImageZoom = "100%"},
                          QString(), false);
            QCoreApplication::processEvents();
        });
        page = f->ActivePlanPage();
        ASSERT_NE(page, nullptr);
    }
    QWidget* viewport() const { return page->scrollBox()->viewport(); }
    QPoint middleOf(const QString& name) const {
        const QRect r = page->itemRect(name);
        return page->shownItemPosition(name) + QPoint(r.width() / 2, r.height() / 2);
    }
    void doubleClick(const QString& name) {
        const QPoint at = middleOf(name);
        window_mouse::move(viewport(), QPoint(2, 2));
        window_mouse::move(viewport(), at);
        QTest::mouseDClick(window_mouse::windowOf(viewport()), Qt::LeftButton, Qt::NoModifier,
                           window_mouse::inWindow(viewport(), at));
        QCoreApplication::processEvents();
    }
    void ctrlClick(const QString& name) {
        const QPoint at = middleOf(name);
        window_mouse::move(viewport(), QPoint(2, 2));
        window_mouse::move(viewport(), at);
        window_mouse::press(viewport(), at, Qt::LeftButton, Qt::ControlModifier);
        window_mouse::release(viewport(), at, Qt::LeftButton, Qt::ControlModifier);
    }

    PlanPage* page = nullptr;
};

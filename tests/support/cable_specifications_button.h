// The palette's "Cable Specifications" button pressed as a user presses it: on the shown, active
// main window, its palette page turned to by the category bar, the click given through the window
// system.
#pragma once

#include "cabling/fm_cable_calculations.h"
#include "catalogue/palette_category_bar.h"
#include "shell/main_form.h"
#include "support/main_window_shown.h"
#include "support/page_buttons.h"

#include <QCoreApplication>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace palette {

// The button as loading the suite makes it beside the measurement marker; a main window whose
// suite has no marker gets the palette's cable page built by code, as loading builds it. Returns
// when the cable calculations window is active.
inline void pressCableSpecifications() {
    if (!fmMainForm->isVisible())
        main_window::showQuietly();
    auto* button = fmMainForm->pcComponents->findChild<TButton*>("btCableSpecifications");
    if (!button) {
        auto* page = new QWidget;
        new QVBoxLayout(page);
        fmMainForm->CreateCableCalculationsControlButtons(page);
        fmMainForm->pcComponents->addTab(page, "CABLE CALCULATIONS");
        fmMainForm->plPaletteCategories->rebuild();
        button = page->findChild<TButton*>("btCableSpecifications");
    }
    ASSERT_NE(button, nullptr);
    user::bringIntoSight(button);
    user::click(button);
    ASSERT_TRUE(QTest::qWaitForWindowActive(fmCableCalculations));
    QCoreApplication::processEvents();
}

} // namespace palette

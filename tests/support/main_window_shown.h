// The main window shown for a test whose windows were made hidden, so that its tabs, boxes and
// buttons can be clicked as a user clicks them. The first activation would load the component
// suite and the notes from the program folder (and say so when they are missing); a suite row
// put in the table first keeps it from doing that, as a suite loaded earlier does.
#pragma once

#include "shell/main_form.h"
#include "support/qt_warnings.h"
#include "support/window_focus.h"

#include <QCoreApplication>
#include <QSize>
#include <QTest>
#include <gtest/gtest.h>

namespace main_window {

inline void showQuietly(QSize size = QSize(1400, 900)) {
    TfmMainForm* m = fmMainForm;
    ASSERT_NE(m, nullptr);
    if (m->vtComponents->isEmpty()) {
        m->vtComponents->append();
        m->vtComponents->setValue("ComponentTypeID", 1);
        m->vtComponents->setValue("ComponentDescription", "Starter");
        m->vtComponents->post();
    }
    // The offscreen platform warns that it cannot pass size hints on.
    withoutQtWarningCheck([m, size] {
        m->resize(size);
        m->show();
        QCoreApplication::processEvents();
    });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m));
    ASSERT_TRUE(window_focus::makeActive(m)) << "the main window is not active";
}

} // namespace main_window

// The main window put on the screen for a test whose windows were made hidden, so that its tabs,
// boxes and buttons can be worked as a user works them: sized as a laptop's screen shows it,
// shown and made active. Its first activation loads the component suite and the notes from the
// program folder and opens the start-up window when no component type is there; a test that has
// none gets one empty type row first, so the window opens on what the test set up.
#pragma once

#include "model/project_data.h"
#include "platform/table/virtual_table.h"
#include "platform/widgets/form.h"
#include "services/main_window_face.h"
#include "services/window_registry.h"
#include "support/qt_warnings.h"
#include "support/wait_for.h"
#include "support/window_focus.h"

#include <QCoreApplication>
#include <QSize>
#include <QTest>
#include <gtest/gtest.h>

namespace main_window {

inline void showQuietly(QSize size = QSize(1400, 900)) {
    TForm* m = programWindow("fmMainForm");
    ASSERT_NE(m, nullptr);
    VirtualTable& types = *projectData()->vtComponents;
    if (types.isEmpty()) {
        types.append();
        types.post();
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

// The main window shown and activated as the program starts it (at size, when one is given):
// its first activation loads the component suite of the program folder, which must hold one,
// and brings up the start-up window, which takes the activation in turn.
inline void start(QSize size = QSize()) {
    TForm* m = programWindow("fmMainForm");
    ASSERT_NE(m, nullptr);
    if (size.isValid())
        m->resize(size);
    withoutQtWarningCheck([m] {
        m->show();
        m->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m));
        ASSERT_TRUE(waitFor(
            [] {
                const TForm* startUp = programWindow("fmStartUpWindow");
                return startUp && startUp->isVisible();
            },
            5000));
    });
    ASSERT_FALSE(projectData()->vtComponents->isEmpty()) << "the suite was not loaded";
}

} // namespace main_window

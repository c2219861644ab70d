// The program's windows with the starter suite loaded from a fresh Components folder, and the
// component editor opened on a type as the Edit Component command opens it.
#pragma once

#include "catalogue/fm_edit_component_details.h"
#include "services/fm_component_view.h"
#include "shell/main_form.h"
#include "support/main_window_shown.h"
#include "support/page_buttons.h"
#include "support/program_windows_fixture.h"
#include "support/settings_driver.h"
#include "support/window_focus.h"

class ComponentEditorFixture : public ProgramWindowsFixture {
protected:
    ComponentEditorFixture() : ProgramWindowsFixture(Windows::OnRequest) {}
    void SetUp() override {
        ProgramWindowsFixture::SetUp();
        ASSERT_TRUE(copyResource("Components"));
        // This installation's settings file: the suite in the program folder, deleted symbol
        // files removed rather than recycled.
        writeFile(settings_window::fileName,
                  "[Components]\r\nComponentsConfigurationFileName=Components\\Components.txt\r\n"
                  "ComponentImageFileLocation=Components\\\r\n"
                  "[Settings]\r\nFilesToRecycleBin=0\r\n");
        createWindows();
        m = fmMainForm;
        e = fmEditComponentDetails;
        ASSERT_EQ(fmComponentView->edComponentConfigurationFilename->text(),
                  "Components\\Components.txt");
        ASSERT_FALSE(fmComponentView->cbRecycleDeletedFiles->isChecked());
        m->LoadComponentSuite();
        ASSERT_GT(m->vtComponents->recordCount(), 10);
    }
    // Symbol files managed by the program (0, "System") or by the user (1), chosen in "Tools
    // and Settings".
    static void chooseSymbolManagement(int index) {
        settings_window::openAlone();
        settings_window::chooseOption(fmComponentView->rgComponentIconManagement, index);
        settings_window::closeAlone();
    }
    void TearDown() override {
        e->hide();
        ProgramWindowsFixture::TearDown();
    }
    QString code() const { return e->lbWindowConfiguration->text(); }
    // Opens the editor on a type as the user does: the main window shown (once), the type's
    // category and button clicked on the palette, then the toolbar's "Edit Comp" button.
    void editType(int type) {
        if (!m->isVisible())
            main_window::showQuietly();
        ASSERT_NO_FATAL_FAILURE(chooseOnPalette(type));
        user::click(m->btEditComponent);
        ASSERT_TRUE(e->isVisible());
        ASSERT_TRUE(window_focus::makeActive(e));
        ASSERT_EQ(m->vtComponents->asInteger("ComponentTypeID"), type);
    }
    // A type chosen on the shown palette as the user chooses it: its category, then its button.
    void chooseOnPalette(int type) {
        TSpeedButton* button = m->PaletteButton(type);
        ASSERT_NE(button, nullptr) << type;
        user::turnTo(m->pcComponents, paletteTabOf(button));
        ASSERT_TRUE(button->isVisible());
        user::click(button);
        ASSERT_EQ(m->plSelectedComponent->Tag, type);
    }
    // The palette page that holds a type's button.
    QWidget* paletteTabOf(QWidget* button) const {
        QWidget* page = button;
        while (page && m->pcComponents->indexOf(page) < 0)
            page = page->parentWidget();
        return page;
    }

    TfmMainForm* m = nullptr;
    TfmEditComponentDetails* e = nullptr;
};

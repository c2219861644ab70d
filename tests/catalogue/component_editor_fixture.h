// The program's windows with the starter suite loaded from a fresh Components folder, and the
// component editor opened on a type as the Edit Component command opens it.
#pragma once

#include "catalogue/fm_edit_component_details.h"
#include "shell/fm_component_view.h"
#include "shell/main_form.h"
#include "support/program_windows_fixture.h"
#include "support/settings_driver.h"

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
    // Opens the editor on a type as the Edit Component command does.
    void editType(int type) {
        m->plSelectedComponent->Tag = type;
        m->btEditComponentClick();
        ASSERT_TRUE(e->isVisible());
        ASSERT_EQ(m->vtComponents->asInteger("ComponentTypeID"), type);
    }

    TfmMainForm* m = nullptr;
    TfmEditComponentDetails* e = nullptr;
};

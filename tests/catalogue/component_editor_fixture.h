// The program's windows with the starter suite loaded from a fresh Components folder, and the
// component editor opened on a type as the Edit Component command opens it.
#pragma once

#include "catalogue/fm_edit_component_details.h"
#include "shell/fm_component_view.h"
#include "shell/main_form.h"
#include "support/program_windows_fixture.h"

class ComponentEditorFixture : public ProgramWindowsFixture {
protected:
    void SetUp() override {
        ProgramWindowsFixture::SetUp();
        m = fmMainForm;
        e = fmEditComponentDetails;
        ASSERT_TRUE(copyResource("Components"));
        fmComponentView->edComponentConfigurationFilename->setText("Components\\Components.txt");
        fmComponentView->edLocationOfComponentImageFiles->setText("Components\\");
        fmComponentView->cbRecycleDeletedFiles->setChecked(false);
        m->LoadComponentSuite();
        ASSERT_GT(m->vtComponents->recordCount(), 10);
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

// A fresh program folder (ProgramFolderFixture) with the program's windows created for each test
// and destroyed after it. A test that must prepare the folder or the program's parameters before
// the windows read them constructs the fixture with Windows::OnRequest and calls createWindows().
#pragma once

#include "services/main_window_face.h"
#include "shell/windows.h"
#include "support/program_folder_fixture.h"

class ProgramWindowsFixture : public ProgramFolderFixture {
protected:
    enum class Windows { InSetUp, OnRequest };
    explicit ProgramWindowsFixture(Windows when = Windows::InSetUp) : when_(when) {}

    void SetUp() override {
        ProgramFolderFixture::SetUp();
        if (when_ == Windows::InSetUp)
            createWindows();
    }
    void TearDown() override {
        destroyWindows();
        ProgramFolderFixture::TearDown();
    }

    // Creates the program's windows as the program does at start (the settings file of the
    // program folder is read); a no-op while they exist.
    void createWindows() {
        if (!mainWindowExists())
            createProgramWindows();
    }
    // Deletes them again, as at exit but without the exit steps; a no-op when there are none.
    void destroyWindows() { destroyProgramWindows(); }

private:
    Windows when_;
};

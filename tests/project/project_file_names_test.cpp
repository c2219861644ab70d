// The rules of project file names: what the saves name their files, and the project name and
// stamp that the lists, the recent lists and the reader take back from a name.
#include "model/project_file_names.h"

#include <gtest/gtest.h>

namespace {

// Names are compared whole, so the blanks, the brackets and the ".txt" are part of the rule. The
// contact person goes into the name only when the flag is true: with false, "Anna" is passed and
// left out.
TEST(ProjectFileNames, SavesNameTheirFiles) {
    struct Case {
        const char* name;
        QString made;
        const char* expected;
    };
    const Case cases[] = {
        {"saved version", savedVersionFileName("Smith House", "2024-03-05 14-07-09"),
         "Smith House as at 2024-03-05 14-07-09.txt"},
        {"history name has no extension", savedVersionName("Smith House", "2024-03-05 14-07-09"),
         "Smith House as at 2024-03-05 14-07-09"},
        {"automatic save", autoSaveFileName("Smith House", false, "Anna"),
         "AutoSave Smith House.txt"},
        {"group user's automatic save", autoSaveFileName("Smith House", true, "Anna"),
         "AutoSave (Anna) Smith House.txt"},
        {"automatic save in its folder", autoSaveFilePath("Projects\\", "Smith", true, "Anna"),
         "Projects\\AutoSave (Anna) Smith.txt"},
    };
    // Both saved version cases use the same project and stamp, so they differ in the ".txt" alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.made, c.expected);
    }
}

// The previous version is built from the last project name and stamp. It comes back empty when
// option 2 keeps the old file, or when the name now saved differs, as "Smyth" does from "Smith"
// even under option 1.
TEST(ProjectFileNames, PreviousVersionIsTheLastSaveUnlessRetainedOrRenamed) {
    struct Case {
        const char* name;
        const char* loadOrSaveName;
        int saveOption;
        const char* expected;
    };
    const Case cases[] = {
        {"offer the choice", "Smith", 0, "Smith as at 2024-03-05 14-07-09.txt"},
        {"delete the previous", "Smith", 1, "Smith as at 2024-03-05 14-07-09.txt"},
        {"retain the previous", "Smith", 2, ""},
        {"renamed since the last save", "Smyth", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(previousVersion("Smith", "2024-03-05 14-07-09", c.loadOrSaveName, c.saveOption),
                  c.expected);
    }
}

// One file name read back by the three rules: the automatic-save listing drops the prefix but
// must see it exactly; the project list keeps the prefix and cuts at the first "."; the reader
// drops the prefix and cuts at the last ".".
TEST(ProjectFileNames, ProjectNameReadBackFromAFileName) {
    // Three expectations for each name, so that a change to one rule which alters another shows in
    // the same row.
    struct Case {
        const char* name;
        const char* file;
        const char* listed; // autoSaveProjectName
        const char* inList; // projectNameOfFile
        const char* opened; // projectNameFromFileName
    };
    // A stamp is cut before any dot is looked at, so "J. Smith as at ..." keeps its dot. A stamp
    // also marks a saved version, whose "AutoSave " belongs to the project name and stays. Without
    // a stamp, "AutoSave Job 2.5.txt" gives "Job 2.5" when listed, "AutoSave Job 2" at the first
    // dot and "Job 2.5" at the last.
    const Case cases[] = {
        {"saved version", "Smith House as at 2024-03-05 14-07-09.txt", "", "Smith House",
         "Smith House"},
        {"dot before the stamp", "J. Smith as at 2024-01-02 10-11-12.txt", "", "J. Smith",
         "J. Smith"},
        {"automatic save", "AutoSave Smith House.txt", "Smith House", "AutoSave Smith House",
         "Smith House"},
        {"group user's automatic save", "AutoSave (Anna) Jones.txt", "Jones",
         "AutoSave (Anna) Jones", "Jones"},
        {"dots in the project name", "AutoSave Job 2.5.txt", "Job 2.5", "AutoSave Job 2",
         "Job 2.5"},
        {"unclosed contact person", "AutoSave (Anna Jones.txt", "(Anna Jones",
         "AutoSave (Anna Jones", "(Anna Jones"},
        {"prefix in another case", "autosave Smith.txt", "", "autosave Smith", "autosave Smith"},
        {"prefix without its blank", "AutoSave_Smith.txt", "", "AutoSave_Smith", "AutoSave_Smith"},
        {"project named with the prefix", "AutoSaveFoo as at 2024-01-02 03-04-05.txt", "",
         "AutoSaveFoo", "AutoSaveFoo"},
        {"project named with the prefix and a blank",
         "AutoSave Kitchen as at 2024-01-02 03-04-05.txt", "", "AutoSave Kitchen",
         "AutoSave Kitchen"},
        {"automatic save of such a project", "AutoSave AutoSave Kitchen.txt", "AutoSave Kitchen",
         "AutoSave AutoSave Kitchen", "AutoSave Kitchen"},
        {"another extension", "AutoSave Smith.bak", "", "AutoSave Smith", "AutoSave Smith"},
        {"no extension", "Plain", "", "Plain", "Plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty result means that the file is not an automatic save: it has a stamp, another
        // extension or no exact prefix.
        EXPECT_EQ(autoSaveProjectName(c.file), c.listed);
        EXPECT_EQ(projectNameOfFile(c.file), c.inList);
        EXPECT_EQ(projectNameFromFileName(c.file), c.opened);
    }
}

// The folder has to go first, whichever separator it uses: the prefix is recognised only at the
// start of the bare file name, so "Projects\AutoSave (Anna) Jones.txt" still gives "Jones".
TEST(ProjectFileNames, OpenedNameIgnoresTheFolder) {
    struct Case {
        const char* name;
        const char* path;
        const char* opened;
    };
    const Case cases[] = {
        {"stored folder", "Projects\\AutoSave (Anna) Jones.txt", "Jones"},
        {"native folder", "/home/user/Projects/Unix Path as at 2024-01-01 00-00-00.txt",
         "Unix Path"},
        {"dot in a folder name", "C:\\Data.2\\Kitchen.txt", "Kitchen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(projectNameFromFileName(c.path), c.opened);
    }
}

// The result and the person are checked apart, because "AutoSave () Jones.txt" has a contact
// person who is empty, while "AutoSave Jones.txt" has none.
TEST(ProjectFileNames, ContactPersonOfAGroupUsersAutomaticSave) {
    struct Case {
        const char* name;
        const char* file;
        bool found;
        const char* person;
    };
    // Brackets count only directly after the prefix and only when closed; those in "Jones (Anna)
    // as at ..." are part of the project name.
    const Case cases[] = {
        {"group user", "AutoSave (Anna) Jones.txt", true, "Anna"},
        {"empty contact person", "AutoSave () Jones.txt", true, ""},
        {"single user", "AutoSave Jones.txt", false, ""},
        {"unclosed", "AutoSave (Anna Jones.txt", false, ""},
        {"saved version", "Jones (Anna) as at 2024-01-05 10-00-00.txt", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared anew for each case, so that a person found earlier cannot stand in for a later
        // one.
        QString person;
        EXPECT_EQ(autoSaveContactPerson(c.file, person), c.found);
        EXPECT_EQ(person, c.person);
    }
}

// The stamp is read from a name without extension, and a name with no stamp gives an empty text.
TEST(ProjectFileNames, StampOfASavedVersion) {
    EXPECT_EQ(savedVersionStamp("Smith as at 2024-01-05 10-00-00"), "2024-01-05 10-00-00");
    EXPECT_EQ(savedVersionStamp("Smith.copy"), "");
    // A saved version named back from its own parts gives its parts again.
    const QString name = savedVersionName("Job 2.5", "2024-01-05 10-00-00");
    // The dot in "Job 2.5" makes this a real test: cutting at the first dot before the stamp would
    // give "Job 2".
    EXPECT_EQ(projectNameOfFile(name), "Job 2.5");
    EXPECT_EQ(savedVersionStamp(name), "2024-01-05 10-00-00");
}

} // namespace

// The project's tables with no window, created as the main window creates them, for the tests,
// benchmarks and fuzz targets. They live as long as the fixture.
#pragma once

#include "model/project_data.h"
#include "platform/table/virtual_table.h"

#include <QObject>

struct ProjectDataFixture : ProjectData {
    ProjectDataFixture() { createProjectTables(*this, &owner); }
    ProjectDataFixture(const ProjectDataFixture&) = delete;
    ProjectDataFixture& operator=(const ProjectDataFixture&) = delete;

    // The tables a project file holds keep their rows in the order added, as the file lists them,
    // for the checks that pair the rows of a file with those of the file written from them.
    void keepRowsInOrderAdded() {
        for (VirtualTable* t : {vtPlacedComponents, vtPlacedLines, vtAdditionalItems})
            t->setIndexFieldNames(QString());
    }

    QObject owner;
};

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

    QObject owner;
};

// Tables a test made itself (unindexed, rows in the order added) as the plan tables, additional
// items and order comments of the project's data, for the project file's functions.
inline ProjectData projectFileData(VirtualTable& plans, VirtualTable& components,
                                   VirtualTable& lines, VirtualTable& items, VirtualTable& orders) {
    ProjectData d;
    d.vtPlanDetails = &plans;
    d.vtPlacedComponents = &components;
    d.vtPlacedLines = &lines;
    d.vtAdditionalItems = &items;
    d.vtOrderComments = &orders;
    return d;
}

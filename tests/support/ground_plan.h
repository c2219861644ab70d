// The rows of a shown project's plan "Ground Floor": a 1600 x 1200 picture with a frame, written
// to "TabImages\ground.png", its plan row, and one placed component at 300, 200, as a project file
// holds them. The caller builds the page from them, as opening a project does.
#pragma once

#include "model/project_rows.h"
#include "shell/main_form.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QVector>

#include <gtest/gtest.h>

#include <algorithm>

namespace ground_plan {

// The plan's page as opening a project builds it from the rows.
inline const PlanRow page{
    .TabSheetNumber = 1, .ImageWidth = 1600, .ImageHeight = 1200, .ImageZoom = "100%"};
inline const QString picture = "TabImages\\ground.png";

// The rows, with component 1 of the type given and the further components given after it; the
// numbering counters are set past them. folder is the program folder.
inline void appendRows(const QString& folder, int type, const QString& description,
                       const QVector<PlacedComponentRow>& further = {}) {
    EXPECT_TRUE(QDir(folder).mkpath("TabImages"));
    QImage image(1600, 1200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).drawRect(100, 100, 1400, 1000);
    EXPECT_TRUE(image.save(folder + "/TabImages/ground.png"));
    TfmMainForm& f = *fmMainForm;
    appendRow(*f.vtPlanDetails, PlanRow{.PageNumber = 1,
                                        .TabSheetNumber = 1,
                                        .TabSheetCaption = "Ground Floor",
                                        .TabSheetImage = "ground.png",
                                        .ImageWidth = 1600,
                                        .ImageHeight = 1200,
                                        .ImageZoom = "100%",
                                        .CornerBRX = 1500,
                                        .CornerBRY = 1100,
                                        .LegendTLX = 1400,
                                        .LegendTLY = 10});
    int last = 1;
    appendRow(*f.vtPlacedComponents, PlacedComponentRow{.TabLocationTag = 1,
                                                        .ComponentTag = 1,
                                                        .ComponentTypeID = type,
                                                        .ComponentDescription = description,
                                                        .LocationX = 300,
                                                        .LocationY = 200});
    for (const PlacedComponentRow& row : further) {
        appendRow(*f.vtPlacedComponents, row);
        last = std::max(last, row.ComponentTag);
    }
    f.vtPlacedComponents->Tag = last + 1;
    f.pcPlans->Tag = 2;
}

} // namespace ground_plan

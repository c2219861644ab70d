// The project's tables for plan logic tests with the fake plan view, the plans in number order,
// and rows of placed components and line ends with their pictures on the view.
#pragma once

#include "platform/table/virtual_table.h"
#include "support/fake_plan_view.h"
#include "support/project_data_fixture.h"
#include "support/test_rows.h"

#include <memory>

struct PlanRows {
    PlanRows() { plans->setIndexFieldNames("TabSheetNumber"); }

    // Held apart, so that a test can start again with fresh rows by assigning new ones.
    std::unique_ptr<ProjectDataFixture> data = std::make_unique<ProjectDataFixture>();
    VirtualTable* plans = data->vtPlanDetails;
    VirtualTable* comps = data->vtPlacedComponents;
    VirtualTable* lines = data->vtPlacedLines;
    FakePlanView view;

    void addPlan(int number) { test_rows::add(*plans, test_rows::Plan{.TabSheetNumber = number}); }

    // A component "Comp" + tag of plan at (x, y) with its picture; it stays the current row.
    void addComponent(int plan, int tag, QPoint at, int glyph, int type = 5) {
        const QString name = "Comp" + QString::number(tag);
        test_rows::add(*comps, test_rows::Component{.TabLocationTag = plan,
                                                    .ComponentTag = tag,
                                                    .ComponentTypeID = type,
                                                    .GlyphSize = glyph,
                                                    .LocationX = at.x(),
                                                    .LocationY = at.y(),
                                                    .Name = name});
        addPicture(name, tag, at, glyph);
    }

    // A line end "LineEnd" + tag with its picture.
    void addLineEnd(int plan, int tag, int other, QPoint at, int kind = 0,
                    const QString& link = QString(), const QString& text = QString()) {
        const QString name = "LineEnd" + QString::number(tag);
        test_rows::add(*lines, test_rows::LineEnd{.TabLocationTag = plan,
                                                  .LineTag = tag,
                                                  .OtherEndTag = other,
                                                  .LocationX = at.x(),
                                                  .LocationY = at.y(),
                                                  .LinePath = kind,
                                                  .ComponentLink = link,
                                                  .Name = name,
                                                  .Text = text});
        addPicture(name, tag, at, 16);
    }

    void addPicture(const QString& name, int tag, QPoint at, int side) {
        PlanItemSetup setup;
        setup.name = name;
        setup.tag = tag;
        setup.pos = at;
        setup.size = QSize(side, side);
        view.createItem(setup);
    }

    QPoint rowAt(VirtualTable& t) const {
        return QPoint(t.asInteger("LocationX"), t.asInteger("LocationY"));
    }
};

// The program's windows in a fresh program folder, with helpers that fill the plan, component
// and catalogue tables the way a project file or the palette would.
#pragma once

#include "model/project_rows.h"
#include "plan/fm_screen_capture.h"
#include "qt_warning_guard.h"
#include "services/fm_component_view.h"
#include "shell/main_form.h"
#include "support/page_buttons.h"
#include "support/program_windows_fixture.h"
#include "support/settings_driver.h"
#include "support/test_rows.h"
#include "support/user_input.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <initializer_list>

class PlanFixture : public ProgramWindowsFixture {
protected:
    void SetUp() override {
        ProgramWindowsFixture::SetUp();
        f = fmMainForm;
        QDir(folder()).mkpath("TabImages");
        QDir(folder()).mkpath("Images");
        QDir(folder()).mkpath("Projects");
        if (showWindow) {
            // A suite row keeps the first activation from loading the suite and notes.
            addComponentType(1, "Starter", 16, QString());
            f->resize(1400, 900);
            // The offscreen platform warns that it cannot pass size hints on.
            withoutQtWarningCheck([this] {
                f->show();
                QCoreApplication::processEvents();
            });
            typePictureFolders();
        }
        // Otherwise the test shows the main window and types them itself.
    }

    // The project named "Job" as the user names it, with no automatic save to reset the
    // change count under the test.
    void nameTheJob() {
        user::enter(f->edProjectName, "Job");
        f->btSaveProject->Tag = 0;
        f->tiAutoSave->setInterval(0);
    }

    // New plans of 300 x 200 without a picture, one per caption, built by the program's page
    // builder as every plan source calls it; the last one is shown.
    void addNewPlans(std::initializer_list<const char*> captions) {
        for (const char* caption : captions)
            f->AddPlanTab(PlanRow{.TabSheetCaption = caption,
                                  .ImageWidth = 300,
                                  .ImageHeight = 200,
                                  .ImageZoom = "0"},
                          QString(), true);
    }

    // The picture folders typed in "Tools and Settings", as the user sets them.
    static void typePictureFolders() {
        settings_window::type(fmComponentView->edLocationOfTabImageFiles, "TabImages\\");
        settings_window::type(fmComponentView->edLocationOfComponentImageFiles, "Images\\");
        settings_window::close();
    }

    void writePicture(const QString& name, QSize size, QColor colour) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(pathOf(name)));
    }

    void addPlanRow(int number, const QString& caption, const QString& image, int w, int h, int dx,
                    int dy, const QString& zoom) {
        appendRow(*f->vtPlanDetails, PlanRow{.PageNumber = number,
                                             .TabSheetNumber = number,
                                             .TabSheetCaption = caption,
                                             .TabSheetImage = image,
                                             .ImageWidth = w,
                                             .ImageHeight = h,
                                             .HorizontalOffset = dx,
                                             .VerticalOffset = dy,
                                             .ImageZoom = zoom,
                                             .CornerBRX = w + 177,
                                             .CornerBRY = h - 25,
                                             .LegendTLX = w,
                                             .LegendTLY = 10});
    }

    // The type chosen for placing, by its palette button when the palette has one, else as the
    // button would choose it: a picture of its glyph size in blue. Buttons are made as a suite
    // file is read; a type the fixture put in the tables has none, so it is chosen by code.
    void chooseComponentType(int type) {
        auto* button = f->findChild<QAbstractButton*>("sb" + QString::number(type));
        if (button) {
            user::bringIntoSight(button);
            user::click(button);
            return;
        }
        ASSERT_TRUE(f->vtComponents->locate("ComponentTypeID", type));
        f->plSelectedComponent->Tag = type;
        const int size = f->vtComponents->asInteger("GlyphSize");
        QImage glyph(size, size, QImage::Format_RGB32);
        glyph.fill(Qt::blue);
        f->imSelectedComponentImage->setPixmap(QPixmap::fromImage(glyph));
        f->lbSelectedComponentDescription->setText(
            f->vtComponents->asString("ComponentDescription"));
        f->ToggleComponentSelection("ON");
    }

    void addComponentType(int id, const QString& description, int glyphSize,
                          const QString& glyphFile) {
        test_rows::add(*f->vtComponents, test_rows::Type{.ComponentTypeID = id,
                                                         .ComponentDescription = description,
                                                         .GlyphSize = glyphSize,
                                                         .GlyphImageFile = glyphFile});
    }

    void addComponent(int plan, int tag, int type, int x, int y, int rotation,
                      bool relocate = false) {
        appendRow(*f->vtPlacedComponents,
                  PlacedComponentRow{.TabLocationTag = plan,
                                     .ComponentTag = tag,
                                     .ComponentTypeID = type,
                                     .ComponentDescription = "Item " + QString::number(tag),
                                     .LocationX = x,
                                     .LocationY = y,
                                     .IconRotation = rotation,
                                     .Relocate = relocate});
    }

    void addLineEnd(int plan, int tag, int path, int x, int y, const QString& link = QString(),
                    const QString& memo = QString(), bool relocate = false) {
        appendRow(*f->vtPlacedLines, LineEndRow{.TabLocationTag = plan,
                                                .LineTag = tag,
                                                .OtherEndTag = tag % 2 ? tag - 1 : tag + 1,
                                                .LocationX = x,
                                                .LocationY = y,
                                                .LineWidth = 1,
                                                .LinePath = path,
                                                .TextFontName = "Arial",
                                                .ComponentLink = link,
                                                .MemoText = memo,
                                                .Relocate = relocate});
    }

    TfmMainForm* f = nullptr;
    bool showWindow = true;
};

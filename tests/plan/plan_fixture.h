// The program's windows in a fresh program folder, with helpers that fill the plan, component
// and catalogue tables the way a project file or the palette would.
#pragma once

#include "plan/fm_screen_capture.h"
#include "qt_warning_guard.h"
#include "shell/fm_component_view.h"
#include "shell/main_form.h"
#include "shell/windows.h"
#include "support/program_windows_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

class PlanFixture : public ProgramWindowsFixture {
protected:
    void SetUp() override {
        ProgramWindowsFixture::SetUp();
        f = fmMainForm;
        fmComponentView->edLocationOfTabImageFiles->setText("TabImages\\");
        fmComponentView->edLocationOfComponentImageFiles->setText("Images\\");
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
        }
    }

    static TButton* useWholeImageFlag() {
        return fmScreenCapture ? dynamic_cast<TButton*>(
                                     fmScreenCapture->findChild<QPushButton*>("btUseWholeImage"))
                               : nullptr;
    }

    void writePicture(const QString& name, QSize size, QColor colour) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(pathOf(name)));
    }

    void addPlanRow(int number, const QString& caption, const QString& image, int w, int h, int dx,
                    int dy, const QString& zoom) {
        VirtualTable& t = *f->vtPlanDetails;
        t.append();
        t.setValue("TabSheetNumber", number);
        t.setValue("PageNumber", number);
        t.setValue("TabSheetCaption", caption);
        t.setValue("TabSheetImage", image);
        t.setValue("ImageWidth", w);
        t.setValue("ImageHeight", h);
        t.setValue("HorizontalOffset", dx);
        t.setValue("VerticalOffset", dy);
        t.setValue("ImageZoom", zoom);
        t.setValue("LegendColumns", 1);
        t.setValue("CornerBRX", w + 177);
        t.setValue("CornerBRY", h - 25);
        t.setValue("LegendTLX", w);
        t.setValue("LegendTLY", 10);
        t.setValue("LegendFontSize", 9);
        t.setValue("RefreshImage", false);
        t.post();
    }

    void addComponentType(int id, const QString& description, int glyphSize,
                          const QString& glyphFile) {
        VirtualTable& t = *f->vtComponents;
        t.append();
        t.setValue("ComponentTypeID", id);
        t.setValue("ComponentDescription", description);
        t.setValue("GlyphSize", glyphSize);
        t.setValue("GlyphImageFile", glyphFile);
        t.post();
    }

    void addComponent(int plan, int tag, int type, int x, int y, int rotation,
                      bool relocate = false) {
        VirtualTable& t = *f->vtPlacedComponents;
        t.append();
        t.setValue("TabLocationTag", plan);
        t.setValue("ComponentTag", tag);
        t.setValue("ComponentTypeID", type);
        t.setValue("ComponentDescription", "Item " + QString::number(tag));
        t.setValue("LocationX", x);
        t.setValue("LocationY", y);
        t.setValue("IconRotation", rotation);
        t.setValue("Relocate", relocate);
        t.setValue("Name", "Comp" + QString::number(tag));
        t.post();
    }

    void addLineEnd(int plan, int tag, int path, int x, int y, const QString& link = QString(),
                    const QString& memo = QString(), bool relocate = false) {
        VirtualTable& t = *f->vtPlacedLines;
        t.append();
        t.setValue("TabLocationTag", plan);
        t.setValue("LineTag", tag);
        t.setValue("OtherEndTag", tag % 2 ? tag - 1 : tag + 1);
        t.setValue("LinePath", path);
        t.setValue("LocationX", x);
        t.setValue("LocationY", y);
        t.setValue("LineWidth", 1);
        t.setValue("TextFontName", "Arial");
        t.setValue("TextFontSize", 10);
        t.setValue("ComponentLink", link);
        t.setValue("MemoText", memo);
        t.setValue("Relocate", relocate);
        t.setValue("Name", "LineEnd" + QString::number(tag));
        t.post();
    }

    TfmMainForm* f = nullptr;
    bool showWindow = true;
};

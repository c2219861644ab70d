// The icon designer page of the component editor on the starter suite: painting and picking
// through the mouse, the colour patches, turning, loading with its size check, and saving in both
// image management modes with what happens to the old glyph.
#include "catalogue/catalogue_symbols.h"
#include "catalogue/fm_edit_component_details.h"
#include "catalogue/icon_design.h"
#include "common/colours.h"
#include "common/text_file.h"
#include "services/fm_component_view.h"
#include "support/page_buttons.h"
#include "support/user_input.h"
#include "support/window_mouse.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTest>

#include "component_editor_fixture.h"

namespace {

constexpr qint64 Red = StoredColor::Red; // 0x0000FF
const QRgb RedPixel = qRgb(255, 0, 0);

class IconDesigner : public ComponentEditorFixture {
protected:
    void SetUp() override {
        ComponentEditorFixture::SetUp();
        // The settings' own choice: the user manages the symbol files.
        ASSERT_EQ(fmComponentView->rgComponentIconManagement->ItemIndex(), 1);
    }
    void TearDown() override {
        e->imIconLarge->Tag = 0;
        ComponentEditorFixture::TearDown();
    }
    static void userManaged(bool on) {
        if (fmComponentView->rgComponentIconManagement->ItemIndex() != (on ? 1 : 0))
            chooseSymbolManagement(on ? 1 : 0);
    }
    // Edit Component shows the type's glyph on the designer page.
    void editType(int type) {
        ComponentEditorFixture::editType(type);
        ASSERT_EQ(e->pcComponentTools->currentWidget(), e->tsIconDesigner);
    }
    QImage icon() const { return e->actualSizeIcon()->picture(); }
    QImage design() const { return e->imIconLarge->picture(); }
    void writeIcon(const QString& name, int w, int h, QColor colour) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(pathOf("Components/" + name), "BMP"));
    }
    // Types a save name over the Image Name box's text, as the user does.
    void typeSaveName(const QString& name) {
        QTest::keyClick(e->edImageSaveFileName, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e->edImageSaveFileName, name);
        ASSERT_EQ(e->edImageSaveFileName->text(), name);
    }
    void clickCentre(QWidget* w) { window_mouse::click(w, w->rect().center()); }
    // The bytes of every file of the image folder, by name.
    QMap<QString, QByteArray> imageFolder() const {
        QMap<QString, QByteArray> files;
        for (const QString& name : QDir(pathOf("Components")).entryList(QDir::Files))
            files.insert(name, readFile("Components/" + name));
        return files;
    }
    // A save answered No: the file as it was, the type's glyph kept, the design still unsaved.
    void expectRefused(const QString& file, const QByteArray& before) {
        EXPECT_EQ(readFile(file), before);
        EXPECT_EQ(m->vtComponents->asString("GlyphImageFile"), "Data Point.bmp");
        EXPECT_NE(e->imIconLarge->Tag, 0);
    }
    void setGlyph(int type, const QString& glyph) {
        ASSERT_TRUE(m->vtComponents->locate("ComponentTypeID", type));
        m->vtComponents->edit();
        m->vtComponents->setValue("GlyphImageFile", glyph);
        m->vtComponents->post();
    }
};

} // namespace

TEST_F(IconDesigner, TheMousePaintsCellsAndClampsOutsideTheDesignSpace) {
    editType(1031);
    e->ClearIconDesignerSpace();
    ASSERT_EQ(e->cbIconSize->Tag, 16);
    // The drawing colour from the dialog, through a press on its button.
    dialogs().expectFile(QString::number(Red));
    window_mouse::click(e->btSelectColor, QPoint(10, 10));
    EXPECT_EQ(e->drawingColour(), Red);
    EXPECT_EQ(e->plSelectedColour->Color(), Red);
    EXPECT_EQ(e->cdSelectColour->Tag, 0);

    QWidget* space = e->imIconLarge;
    window_mouse::move(space, QPoint(30, 30));
    window_mouse::press(space, QPoint(30, 30));
    EXPECT_EQ(e->btSelectColor->Tag, 1);
    window_mouse::move(space, QPoint(80, 30));
    window_mouse::move(space, QPoint(-50, 30));  // left of the design space
    window_mouse::move(space, QPoint(500, 420)); // right of and below it
    window_mouse::release(space, QPoint(500, 420));
    EXPECT_EQ(e->btSelectColor->Tag, 0);
    window_mouse::move(space, QPoint(200, 200)); // no button: nothing is painted

    const QImage painted = icon();
    for (QPoint p : {QPoint(1, 1), QPoint(3, 1), QPoint(0, 1), QPoint(15, 15)}) {
        SCOPED_TRACE(QString("%1,%2").arg(p.x()).arg(p.y()).toStdString());
        EXPECT_EQ(painted.pixel(p), RedPixel);
        EXPECT_EQ(design().pixel(p.x() * 25 + 12, p.y() * 25 + 12), RedPixel);
    }
    int redPixels = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            redPixels += painted.pixel(x, y) == RedPixel;
    EXPECT_EQ(redPixels, 4);
    EXPECT_EQ(design().pixel(8 * 25, 8 * 25), qRgb(255, 255, 255));
    EXPECT_EQ(e->imIconLarge->Tag, 4);
    EXPECT_TRUE(e->btSaveIconSameName->isEnabled());

    // A right press picks the colour of the pixel under the pointer.
    e->plSelectedColour->setColor(StoredColor::White);
    window_mouse::click(space, QPoint(40, 40), Qt::RightButton);
    EXPECT_EQ(e->plSelectedColour->Color(), Red);
    window_mouse::click(space, QPoint(300, 300), Qt::RightButton);
    EXPECT_EQ(e->plSelectedColour->Color(), StoredColor::White);
    EXPECT_EQ(e->drawingColour(), StoredColor::White);
    EXPECT_EQ(e->imIconLarge->Tag, 4);
}

TEST_F(IconDesigner, PatchesKeepFavouritesAndGiveTheDrawingColour) {
    editType(1031);
    const qint64 green = StoredColor::Green;
    dialogs().expectFile(QString::number(green));
    window_mouse::click(e->pnColour3, QPoint(5, 5));
    EXPECT_EQ(e->pnColour3->Color(), green);
    EXPECT_EQ(e->drawingColour(), green);
    EXPECT_NE(e->plSelectedColour->Color(), green);

    // A cancelled dialog changes nothing.
    dialogs().expectFile(QString());
    window_mouse::click(e->pnColour4, QPoint(5, 5));
    EXPECT_EQ(e->pnColour4->Color(), StoredColor::White);

    e->pnColour5->setColor(StoredColor::Blue);
    window_mouse::click(e->pnColour5, QPoint(5, 5), Qt::RightButton);
    EXPECT_EQ(e->plSelectedColour->Color(), StoredColor::Blue);
    EXPECT_EQ(e->drawingColour(), StoredColor::Blue);
    // Fill takes the selected colour.
    user::click(e->btFillWithColour);
    EXPECT_EQ(icon().pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(design().pixel(399, 399), qRgb(0, 0, 255));
}

TEST_F(IconDesigner, TurningButtonsMoveThePixelsAndSizeChangeWipes) {
    editType(1031);
    const QImage loaded = icon();
    ASSERT_EQ(loaded.size(), QSize(16, 16));
    EXPECT_EQ(e->imIconLarge->Tag, 0);
    EXPECT_FALSE(e->btSaveIconSameName->isEnabled());
    user::click(e->btRotate90);
    EXPECT_EQ(icon().pixel(15, 0), loaded.pixel(0, 0));
    EXPECT_EQ(e->imIconLarge->Tag, 1);
    EXPECT_TRUE(e->btSaveIconSameName->isEnabled());
    for (int i = 0; i < 3; ++i)
        user::click(e->btRotate90);
    EXPECT_EQ(icon(), loaded);
    user::click(e->btFlipHoriziontal);
    EXPECT_EQ(icon().pixel(15, 3), loaded.pixel(0, 3));
    user::click(e->btFlipHoriziontal);
    user::click(e->btFlipVertical);
    user::click(e->btFlipVertical);
    EXPECT_EQ(icon(), loaded);
    EXPECT_EQ(design(), designSpaceImage(loaded));

    // The large size, chosen by the user, starts all white.
    user::choose(e->cbIconSize, e->cbIconSize->itemText(1));
    EXPECT_EQ(e->cbIconSize->Tag, 25);
    EXPECT_EQ(icon().size(), QSize(25, 25));
    EXPECT_EQ(icon(), filledIcon(25, Qt::white));
    EXPECT_EQ(design(), filledIcon(400, Qt::white));
    EXPECT_TRUE(e->ImActualSize16Background->isHidden());
    EXPECT_FALSE(e->ImActualSize25Background->isHidden());
}

TEST_F(IconDesigner, LoadingRefusesOtherSizesAndMissingFiles) {
    editType(1031);
    const QImage before = icon();
    user::click(e->btRotate90);
    const QImage turned = icon();
    writeIcon("Bad.bmp", 24, 24, Qt::red);
    dialogs().expectMessageText(
        mbOK, "Icon file: Components/Bad.bmp does not contain a 16x16 or 25x25 pixel bitmap image");
    e->LoadIconFromFile("Components\\Bad.bmp");
    EXPECT_EQ(icon(), turned);
    EXPECT_EQ(e->imIconLarge->Tag, 1);
    EXPECT_EQ(e->edImageSaveFileName->text(), "Data Point");
    EXPECT_EQ(dialogs().shown().back().kind, MsgKind::Error);

    dialogs().expectMessageText(mbOK, "Image file: Components/Gone.bmp not found.");
    e->LoadIconFromFile("Components\\Gone.bmp");
    EXPECT_EQ(icon(), turned);

    writeIcon("Arrow.old.bmp", 25, 25, Qt::green);
    e->LoadIconFromFile("Components\\Arrow.old.bmp");
    EXPECT_EQ(e->edImageSaveFileName->text(), "Arrow");
    EXPECT_EQ(e->cbIconSize->currentIndex(), 1);
    EXPECT_EQ(icon().pixel(24, 24), qRgb(0, 255, 0));
    EXPECT_EQ(e->imIconLarge->Tag, 0);
    EXPECT_NE(before, icon());
}

TEST_F(IconDesigner, UserModeSavesAsTheProposedNameAndAsksBeforeReassigning) {
    // A type whose glyph file is gone, next after Arrow.bmp in glyph order.
    setGlyph(1033, "Arrow2.bmp");
    editType(1031);
    writeIcon("Arrow.old.bmp", 25, 25, Qt::green);
    e->LoadIconFromFile("Components\\Arrow.old.bmp");
    window_mouse::click(e->imIconLarge, QPoint(5, 5)); // one black pixel, top left
    user::click(e->btFlipVertical);
    const QImage designed = icon();
    dialogs().expectMessageText(mbYes, "Ok to assign this image to component: Data Point ?");
    user::click(e->btSaveIconSameName);
    ASSERT_TRUE(exists("Components/Arrow.bmp"));
    const QImage saved(pathOf("Components/Arrow.bmp"));
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), designed);
    EXPECT_EQ(m->vtComponents->asString("GlyphImageFile"), "Arrow.bmp");
    // The shared-glyph check walks the types, but leaves the design space with this one (and
    // says nothing of the missing file it passes).
    EXPECT_EQ(icon(), designed);
    EXPECT_TRUE(exists("Components/Data Point.bmp")); // the user's files stay
    EXPECT_GE(e->cbFindLimageFile->findText("Arrow"), 0);
    EXPECT_EQ(e->cbImageFiles->currentText(), "Arrow");
    EXPECT_EQ(e->imIconLarge->Tag, 0);
    EXPECT_FALSE(e->btSaveIconSameName->isEnabled());
    EXPECT_GT(m->vtComponents->Tag, 0);

    EXPECT_EQ(componentSymbolFile("Arrow.bmp").convertToFormat(QImage::Format_RGB32), designed);

    // Under its own name: asked to overwrite, not to reassign; the lists show the new picture.
    user::click(e->btRotate90);
    dialogs().expectMessageText(mbYes, "Image File: Arrow  Already exists.\n\nOk to Overwrite ?");
    EXPECT_TRUE(e->SaveIconFile());
    EXPECT_NE(icon(), designed);
    EXPECT_EQ(componentSymbolFile("Arrow.bmp").convertToFormat(QImage::Format_RGB32), icon());

    // A name of points and blanks only is no name.
    typeSaveName(" . ");
    dialogs().expectMessageText(mbOK, "Image Name cannot be blank");
    EXPECT_FALSE(e->SaveIconFile());
    EXPECT_FALSE(exists("Components/.bmp"));
    // An illegal name saves nothing.
    typeSaveName("a/b");
    dialogs().expectMessageText(mbOK, "Image Name: a/b\n\n Contains illegal characters");
    EXPECT_FALSE(e->SaveIconFile());
    EXPECT_FALSE(exists("Components/ab.bmp"));
    // Declining the reassignment keeps the glyph but writes the file.
    typeSaveName("Other");
    dialogs().expectMessage(mbNo, "Ok to assign this image to component");
    EXPECT_TRUE(e->SaveIconFile());
    EXPECT_TRUE(exists("Components/Other.bmp"));
    EXPECT_EQ(m->vtComponents->asString("GlyphImageFile"), "Arrow.bmp");
}

TEST_F(IconDesigner, SystemModeCleansTypedNamesSoNothingIsWrittenOutsideTheFolder) {
    userManaged(false);
    editType(1031);
    const QStringList outsideBefore = QDir(folder()).entryList(QDir::Files);
    typeSaveName("..\\..\\Escape");
    EXPECT_TRUE(e->SaveIconFile());
    EXPECT_TRUE(exists("Components/Escape.bmp"));
    EXPECT_EQ(m->vtComponents->asString("GlyphImageFile"), "Escape.bmp");
    typeSaveName("../up/Away");
    EXPECT_TRUE(e->SaveIconFile());
    EXPECT_TRUE(exists("Components/upAway.bmp"));
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), outsideBefore);
    EXPECT_FALSE(QDir(folder() + "/..").exists("Escape.bmp"));
    EXPECT_FALSE(QDir(folder() + "/..").exists("Away.bmp"));
    // The program's own pictures are never written over, whatever letters name them.
    ASSERT_TRUE(writeFile("Components\\Default Component Image.bmp", QByteArray("BM kept")));
    const QByteArray kept = readFile("Components\\Default Component Image.bmp");
    dialogs().expectMessageText(
        mbOK, "Image Name: default component image\n\n Is the name of a picture the program keeps");
    typeSaveName("default component image");
    EXPECT_FALSE(e->SaveIconFile());
    EXPECT_EQ(readFile("Components\\Default Component Image.bmp"), kept);
}

TEST_F(IconDesigner, SystemModeRemovesTheOldGlyphOnlyWhenNoOtherTypeShowsIt) {
    userManaged(false);
    struct Case {
        const char* name;
        QString oldGlyph;
        bool shared;
        bool oldKept;
    };
    const Case cases[] = {
        {"own glyph", "Phone Point.bmp", false, false},
        {"shared glyph", "Phone Point.bmp", true, true},
        {"default image", "Default Component Image.bmp", false, true},
        {"default image in other letters", "default component image.BMP", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(copyResource("Components/Phone Point.bmp"));
        setGlyph(1032, c.shared ? c.oldGlyph : "TV Point.bmp");
        setGlyph(1033, c.oldGlyph);
        e->ClearIconDesignerSpace();
        typeSaveName("Fresh");
        EXPECT_TRUE(e->SaveIconFile());
        EXPECT_EQ(m->vtComponents->asInteger("ComponentTypeID"), 1033);
        EXPECT_EQ(m->vtComponents->asString("GlyphImageFile"), "Fresh.bmp");
        EXPECT_TRUE(exists("Components/Fresh.bmp"));
        EXPECT_TRUE(exists("Components/Default Component Image.bmp"));
        if (c.oldGlyph.startsWith("Phone")) {
            EXPECT_EQ(exists("Components/Phone Point.bmp"), c.oldKept);
        }
        EXPECT_EQ(e->cbFindLimageFile->findText("Phone Point") >= 0, c.oldKept || c.shared);
    }
    // A stored glyph that leads out of the image folder is never removed as the old glyph.
    ASSERT_TRUE(writeFile("Projects/Victim Job 2025-01-01.TXT", "project"));
    setGlyph(1033, "..\\Projects\\Victim Job 2025-01-01.TXT");
    e->ClearIconDesignerSpace();
    typeSaveName("Fresher");
    EXPECT_TRUE(e->SaveIconFile());
    EXPECT_EQ(m->vtComponents->asString("GlyphImageFile"), "Fresher.bmp");
    EXPECT_EQ(readFile("Projects/Victim Job 2025-01-01.TXT"), "project");
}

TEST_F(IconDesigner, SystemModeSaveChangesSavesTheDesignOfThatTypeOnly) {
    userManaged(false);
    editType(1031);
    user::click(e->btFlipHoriziontal);
    EXPECT_TRUE(e->btSaveComponentChanges->isEnabled());
    // The save name follows the description.
    user::type(e->edComponentDescription, "Data Outlet");
    EXPECT_EQ(e->edImageSaveFileName->text(), "Data Outlet");
    const QImage designed = icon();
    ASSERT_TRUE(e->btSaveComponentChanges->isEnabled());
    user::click(e->btSaveComponentChanges);
    EXPECT_EQ(m->vtComponents->state(), TableState::Browse);
    EXPECT_EQ(m->vtComponents->asString("GlyphImageFile"), "Data Outlet.bmp");
    EXPECT_EQ(QImage(pathOf("Components/Data Outlet.bmp")).convertToFormat(QImage::Format_RGB32),
              designed);
    EXPECT_FALSE(exists("Components/Data Point.bmp"));

    // Moved to another type on the calculator page, the design space still holds the last one:
    // Save Changes leaves that type's glyph alone.
    e->SetWindowConfiguration("CCF");
    ASSERT_TRUE(m->vtComponents->locate("ComponentTypeID", 1033));
    EXPECT_NE(e->designedComponentType(), 1033);
    const QByteArray phone = readFile("Components/Phone Point.bmp");
    // Its description typed over with the same text enables Save Changes, which is pressed.
    ASSERT_FALSE(e->btSaveComponentChanges->isEnabled());
    ASSERT_EQ(e->edComponentDescription->text(), "Phone Point");
    user::type(e->edComponentDescription, "Phone Point");
    ASSERT_TRUE(e->btSaveComponentChanges->isEnabled());
    user::click(e->btSaveComponentChanges);
    EXPECT_EQ(m->vtComponents->state(), TableState::Browse);
    EXPECT_EQ(m->vtComponents->asString("GlyphImageFile"), "Phone Point.bmp");
    EXPECT_EQ(readFile("Components/Phone Point.bmp"), phone);
}

TEST_F(IconDesigner, NewAndEditImageAskWhileChangesAreUnsaved) {
    editType(1031);
    user::click(e->btRotate90);
    // The type's details typed over with the same text and saved: New Image shows, while the
    // turned icon itself is not saved.
    user::type(e->edComponentDescription, "Data Point");
    user::click(e->btSaveComponentChanges);
    ASSERT_TRUE(e->btNewImage->isVisible());
    dialogs().expectMessageText(mbNo, "Icon image changes not saved\n\nOk to Continue ?");
    user::click(e->btNewImage);
    EXPECT_EQ(e->imIconLarge->Tag, 1);
    EXPECT_EQ(e->edImageSaveFileName->text(), "Data Point");
    dialogs().expectMessageText(mbYes, "Icon image changes not saved\n\nOk to Continue ?");
    user::click(e->btNewImage);
    EXPECT_EQ(icon(), filledIcon(16, Qt::white));
    EXPECT_TRUE(e->edImageSaveFileName->text().isEmpty());
    EXPECT_EQ(e->cbImageFiles->currentIndex(), -1);
    EXPECT_EQ(e->lbWindowConfiguration->text(), "CIF");

    e->SetWindowConfiguration("CCF");
    // The blank design is unsaved too: the designer's button asks before it loads the glyph.
    dialogs().expectMessageText(mbYes, "Icon image changes not saved\n\nOk to Continue ?");
    user::bringIntoSight(e->btOpenIconDesigner);
    user::click(e->btOpenIconDesigner);
    EXPECT_EQ(e->pcComponentTools->currentWidget(), e->tsIconDesigner);
    EXPECT_EQ(e->edImageSaveFileName->text(), "Data Point");
    EXPECT_EQ(icon(),
              QImage(pathOf("Components/Data Point.bmp")).convertToFormat(QImage::Format_RGB32));

    // Another type chosen while the designer shows: its glyph is loaded.
    ASSERT_TRUE(m->vtComponents->locate("ComponentTypeID", 1022));
    EXPECT_EQ(e->edImageSaveFileName->text(), "Ceiling Light");
    EXPECT_EQ(e->cbIconSize->Tag, 25);
}

TEST_F(IconDesigner, ThePageShowsEveryControlWholeAndApart) {
    editType(1022);
    e->activateWindow();
    QApplication::processEvents();
    const QString shots = qEnvironmentVariable("QV_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        e->grab().save(shots + "/icon_designer.png");
    QList<QWidget*> controls;
    for (QWidget* w : e->tsIconDesigner->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(e) || w->parentWidget() != e->tsIconDesigner)
            continue;
        controls.append(w);
        const QRect r(w->mapTo(e, QPoint(0, 0)), w->size());
        EXPECT_TRUE(e->rect().contains(r)) << w->objectName().toStdString();
        const std::string name = w->objectName().toStdString();
        auto* label = qobject_cast<QLabel*>(w);
        if (qobject_cast<QPushButton*>(w) || (label && !label->wordWrap())) {
            EXPECT_GE(w->width(), w->sizeHint().width()) << name;
        }
        if (label && label->wordWrap()) {
            EXPECT_GE(w->height(), label->heightForWidth(w->width())) << name;
        }
    }
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                << controls[i]->objectName().toStdString() << " / "
                << controls[j]->objectName().toStdString();
    EXPECT_GT(controls.size(), 20);
}

TEST_F(IconDesigner, TheProgramsOwnPicturesAreRefusedWhoeverManagesTheImages) {
    struct Case {
        bool user;
        const char* typed;
        const char* name; // as the refusal names it
    };
    const Case cases[] = {
        {true, "Default Component Image", "Default Component Image"},
        {true, "CoC Checked", "CoC Checked"},
        {true, "coc. unchecked", "coc unchecked"},
        {false, "CoC Unchecked", "CoC Unchecked"},
        {false, "default component image", "default component image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        userManaged(c.user);
        editType(1031);
        window_mouse::click(e->imIconLarge, QPoint(5, 5));
        const QMap<QString, QByteArray> before = imageFolder();
        typeSaveName(c.typed);
        dialogs().expectMessageText(mbOK, QString("Image Name: ") + c.name +
                                              "\n\n Is the name of a picture the program keeps");
        clickCentre(e->btSaveIconSameName);
        EXPECT_EQ(imageFolder(), before);
        EXPECT_EQ(m->vtComponents->asString("GlyphImageFile"), "Data Point.bmp");
        EXPECT_NE(e->imIconLarge->Tag, 0); // the design is still unsaved
        e->imIconLarge->Tag = 0;
    }
}

TEST_F(IconDesigner, UserModeNamesTheTypesThatShowAPictureBeforeWritingOverIt) {
    setGlyph(1032, "Phone Point.bmp"); // TV Point shows the phone point's picture too
    editType(1031);
    window_mouse::click(e->imIconLarge, QPoint(5, 5));
    const QImage designed = icon();
    const QByteArray phone = readFile("Components/Phone Point.bmp");
    typeSaveName("Phone Point");
    const QString question = "Image used for Components: Phone Point, TV Point\n\n"
                             "Image File: Phone Point  Already exists.\n\nOk to Overwrite ?";
    dialogs().expectMessageText(mbNo, question);
    clickCentre(e->btSaveIconSameName);
    expectRefused("Components/Phone Point.bmp", phone);

    dialogs()
        .expectMessageText(mbYes, question)
        .expectMessageText(mbYes, "Ok to assign this image to component: Data Point ?")
        .expectMessage(mbOK, "Image now used on Components: ");
    clickCentre(e->btSaveIconSameName);
    EXPECT_EQ(QImage(pathOf("Components/Phone Point.bmp")).convertToFormat(QImage::Format_RGB32),
              designed);
    EXPECT_EQ(m->vtComponents->asString("GlyphImageFile"), "Phone Point.bmp");
    EXPECT_TRUE(exists("Components/Data Point.bmp")); // the user's files stay
}

TEST_F(IconDesigner, SystemModeAsksBeforeADescriptionsNameWritesOverAnotherTypesPicture) {
    userManaged(false);
    editType(1031);
    window_mouse::click(e->imIconLarge, QPoint(5, 5));
    const QByteArray phone = readFile("Components/Phone Point.bmp");
    // The save name follows the description typed, once the description box is left.
    e->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e));
    window_mouse::click(e->edComponentDescription, QPoint(5, 5));
    ASSERT_TRUE(e->edComponentDescription->hasFocus());
    QTest::keyClick(e->edComponentDescription, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e->edComponentDescription, "Phone Point");
    window_mouse::click(e->edImageSaveFileName, QPoint(5, 5));
    ASSERT_EQ(e->edImageSaveFileName->text(), "Phone Point");
    const QString question = "Image used for Component: Phone Point\n\n"
                             "Image File: Phone Point  Already exists.\n\nOk to Overwrite ?";
    dialogs().expectMessageText(mbNo, question);
    clickCentre(e->btSaveComponentChanges);
    expectRefused("Components/Phone Point.bmp", phone);
    EXPECT_TRUE(exists("Components/Data Point.bmp"));

    // Agreed to, the picture is written and the type takes it; its old glyph goes.
    window_mouse::click(e->imIconLarge, QPoint(30, 5));
    const QImage designed = icon();
    dialogs()
        .expectMessageText(mbYes, question)
        .expectMessage(mbOK, "Image now used on Components: ");
    clickCentre(e->btSaveComponentChanges);
    EXPECT_EQ(QImage(pathOf("Components/Phone Point.bmp")).convertToFormat(QImage::Format_RGB32),
              designed);
    EXPECT_EQ(m->vtComponents->asString("GlyphImageFile"), "Phone Point.bmp");
    EXPECT_FALSE(exists("Components/Data Point.bmp"));
}

// Changes the user let go at a close are not asked about again: the next opening that keeps the
// design space (here the main window's calculator button) closes after its own save without the
// question, and a saved design is not asked about either.
TEST_F(IconDesigner, ChangesLetGoAtACloseAreNotAskedAboutAgain) {
    editType(1031);
    window_mouse::click(e->imIconLarge, QPoint(5, 5));
    ASSERT_NE(e->imIconLarge->Tag, 0);
    dialogs().expectMessageText(mbYes, "Icon image changes not saved\n\nOk to Close ?");
    user::click(e->btComponentEditClose);
    dialogs().verifyAllUsed();
    ASSERT_FALSE(e->isVisible());

    user::click(m->btComponentCalculator);
    ASSERT_TRUE(e->isVisible());
    user::type(e->edComponentDescription, "Data Point");
    user::click(e->btSaveComponentChanges);
    ASSERT_EQ(m->vtComponents->state(), TableState::Browse);
    user::click(e->btComponentEditClose);
    EXPECT_FALSE(e->isVisible());
    EXPECT_TRUE(dialogs().shownTexts().count("Icon image changes not saved\n\nOk to Close ?") == 1)
        << dialogs().shownTexts().join(" | ").toStdString();

    // A design saved with Save Image closes without the question.
    editType(1031);
    window_mouse::click(e->imIconLarge, QPoint(30, 5));
    dialogs().expectMessage(mbYes, "Already exists");
    user::click(e->btSaveIconSameName);
    dialogs().verifyAllUsed();
    EXPECT_EQ(e->imIconLarge->Tag, 0);
    user::click(e->btComponentEditClose);
    EXPECT_FALSE(e->isVisible());
}

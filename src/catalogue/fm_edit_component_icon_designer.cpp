// The editor's icon designer page: a glyph drawn pixel by pixel on an enlarged design space,
// filled, turned and mirrored, coloured from the colour dialog, the favourite patches or the
// design itself, loaded from and saved to the component image folder.
#include "catalogue/catalogue_settings.h"
#include "catalogue/catalogue_symbols.h"
#include "catalogue/catalogue_tables.h"
#include "catalogue/component_grid_cells.h"
#include "catalogue/fm_edit_component_details.h"
#include "catalogue/icon_design.h"
#include "catalogue/symbol_image_list.h"
#include "common/colours.h"
#include "common/paths.h"
#include "common/text_fields.h"
#include "platform/dialogs/dialogs.h"
#include "platform/system/system_services.h"
#include "platform/widgets/focus_events.h"
#include "platform/widgets/make_control.h"
#include "shell/main_form.h"

#include <QGridLayout>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <tuple>

namespace {

// Wrapping lets a long hint run over several lines instead of forcing the tools column to its full
// width.
TLabel* hintLabel(const QString& name, QWidget* parent, const QString& text) {
    auto* label = makeControl<TLabel>(name, parent, text);
    label->setWordWrap(true);
    return label;
}

// The size in the combo's Tag, and only the actual-size glyph of that size shown.
void showIconSize(TfmEditComponentDetails* e, int size) {
    // The Tag, not the combo's index, is what painting, picking and actualSizeIcon read. A change
    // of size that went round this function would leave them working on the other glyph.
    e->cbIconSize->Tag = size;
    e->ImActualSize16Background->setVisible(size == 16);
    e->ImActualSize25Background->setVisible(size == 25);
}

} // namespace

// Lays the page out as a grid: the file row across both columns, the design space and the name row
// on the left, the tools on the right beside both. The colour patches must exist already, as they
// are only moved here. Handlers are attached separately by connectIconDesigner.
void TfmEditComponentDetails::buildIconDesignerPage() {
    QWidget* page = tsIconDesigner;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(10, 8, 10, 8);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);

    // The glyph files of the folder, above the design space.
    auto* findRow = new QHBoxLayout;
    findRow->addWidget(makeControl<TLabel>("lbFindImageFile", page, "Select Image:"));
    makeControl(NAMED(cbFindLimageFile), page);
    setupSymbolCombo(cbFindLimageFile);
    cbFindLimageFile->setMinimumWidth(170);
    findRow->addWidget(cbFindLimageFile, 1);
    makeControl(NAMED(btEditFoundImage), page, "Edit Image");
    makeControl(NAMED(btDeleteImageFile), page, "Delete Image");
    findRow->addWidget(btEditFoundImage);
    findRow->addWidget(btDeleteImageFile);
    grid->addLayout(findRow, 0, 0, 1, 2);

    // A thin frame shows where the white design space ends.
    auto* spaceFrame = makeControl<TPanel>("plIconDesignSpaceFrame", page);
    spaceFrame->setFrameShape(QFrame::Box);
    auto* inSpaceFrame = new QVBoxLayout(spaceFrame);
    inSpaceFrame->setContentsMargins(1, 1, 1, 1);
    makeControl(NAMED(imIconLarge), spaceFrame);
    // iconPixelAt is given just a position and the icon size, so the space must keep this fixed
    // size for the mouse to hit the right pixel.
    imIconLarge->setFixedSize(IconDesignSpaceSize, IconDesignSpaceSize);
    imIconLarge->setCursor(Qt::CrossCursor);
    inSpaceFrame->addWidget(imIconLarge);
    grid->addWidget(spaceFrame, 1, 0, Qt::AlignLeft | Qt::AlignTop);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(makeControl<TLabel>("lbImageSaveFileName", page, "Image Name:"));
    makeControl(NAMED(edImageSaveFileName), page);
    nameRow->addWidget(edImageSaveFileName, 1);
    makeControl(NAMED(btSaveIconSameName), page, "Save Image");
    nameRow->addWidget(btSaveIconSameName);
    grid->addLayout(nameRow, 2, 0);

    // The tools beside the design space.
    auto* tools = new QVBoxLayout;
    tools->setSpacing(6);
    grid->addLayout(tools, 1, 1, 2, 1);
    tools->addWidget(makeControl<TLabel>("lbIconSize", page, "Icon Size (Pixels)"));
    makeControl(NAMED(cbIconSize), page);
    // The order of these items matters: iconSizeForItem and iconItemForSize translate between an
    // item's index and its size.
    cbIconSize->addItems({"Standard 16 x 16", "Large 25 x 25"});
    tools->addWidget(cbIconSize);
    tools->addWidget(hintLabel("lbIconSizeHint", page,
                               "Changing size will reset the icon design area to all white"));

    auto* actualRow = new QHBoxLayout;
    // The tuples hold the addresses of the member pointers, because the controls do not exist yet
    // and makeControl fills the members in. Both glyphs are built here; showIconSize later shows
    // one of them.
    for (auto [frame, icon, frameName, iconName, size] :
         {std::tuple{&ImActualSize16Background, &imIcon16, "ImActualSize16Background", "imIcon16",
                     16},
          std::tuple{&ImActualSize25Background, &ImIcon25, "ImActualSize25Background", "ImIcon25",
                     25}}) {
        makeControl(*frame, frameName, page, "Actual Icon Size");
        auto* inFrame = new QVBoxLayout(*frame);
        makeControl(*icon, iconName, *frame);
        (*icon)->setFixedSize(size, size);
        inFrame->addWidget(*icon, 0, Qt::AlignCenter);
        actualRow->addWidget(*frame);
    }
    actualRow->addStretch();
    tools->addLayout(actualRow);

    auto* selectedRow = new QHBoxLayout;
    makeControl(NAMED(plSelectedColour), page);
    plSelectedColour->setFixedSize(40, 26);
    selectedRow->addWidget(plSelectedColour);
    selectedRow->addWidget(makeControl<TLabel>("lbSelectedColour", page, "< Selected Colour"));
    selectedRow->addStretch();
    tools->addLayout(selectedRow);
    makeControl(NAMED(btSelectColor), page, "Select Drawing Color");
    makeControl(NAMED(btFillWithColour), page, "Fill with Colour");
    tools->addWidget(btSelectColor);
    tools->addWidget(btFillWithColour);

    auto* patches = new QGridLayout;
    patches->setSpacing(4);
    for (int i = 1; i <= 9; ++i) {
        ColourPanel* patch = colourPatch(i);
        // The patches were made earlier with another place in the window; a new parent brings them
        // onto this page. Patch 1 goes to column 0 and patch 9 to column 8.
        patch->setParent(page);
        patch->setFixedSize(26, 26);
        patches->addWidget(patch, 0, i - 1);
    }
    tools->addLayout(patches);
    tools->addWidget(hintLabel("lbColourPatchHint", page,
                               "Left-Click a colour patch to set it to a  favourite colour."));
    tools->addWidget(hintLabel("lbColourPatchSelectHint", page,
                               "Right-Click to select the colour for drawing."));

    makeControl(NAMED(btRotate90), page, "Rotate 90°");
    makeControl(NAMED(btFlipHoriziontal), page, "Flip Horiziontally");
    makeControl(NAMED(btFlipVertical), page, "Flip Vertically");
    for (TButton* b : {btRotate90, btFlipHoriziontal, btFlipVertical})
        tools->addWidget(b);
    tools->addWidget(hintLabel("lbPaintHint", page,
                               "Click or Click-Hold-and-Move to set pixel colours and create the "
                               "icon"));
    tools->addWidget(hintLabel("lbPickHint", page,
                               "Right Click a pixel in the Icon Design Space - to select  its "
                               "colour."));
    tools->addStretch();

    // In a Qt dialog, Enter pressed in a field can click an auto-default button; switching that
    // off keeps Enter in the name field from starting one of these actions.
    for (TButton* b : {btEditFoundImage, btDeleteImageFile, btSaveIconSameName, btSelectColor,
                       btFillWithColour, btRotate90, btFlipHoriziontal, btFlipVertical})
        b->setAutoDefault(false);
    // There is nothing to save at first. Painting, a transformation or a typed name enables the
    // button.
    btSaveIconSameName->setEnabled(false);
}

void TfmEditComponentDetails::connectIconDesigner() {
    // The activated signal comes only from the user's choice. LoadIconFromFile sets the index from
    // code, and with currentIndexChanged that would run cbIconSizeChange in the middle of a load.
    connect(cbIconSize, &QComboBox::activated, this, [this] { cbIconSizeChange(); });
    connect(btFillWithColour, &QPushButton::clicked, this, [this] { btFillWithColourClick(); });
    for (TButton* b : {btRotate90, btFlipHoriziontal, btFlipVertical})
        connect(b, &QPushButton::clicked, this, [this, b] { DesignTransformations(b); });
    connect(imIconLarge, &TImage::mousePressed, this,
            [this](TImage*, Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
                imIconLargeMouseDown(button, pos);
            });
    connect(imIconLarge, &TImage::mouseMoved, this,
            [this](TImage*, Qt::MouseButtons, Qt::KeyboardModifiers, QPoint pos) {
                imIconLargeMouseMove(pos);
            });
    connect(imIconLarge, &TImage::mouseReleased, this, [this] { imIconLargeMouseUp(); });
    for (int i = 1; i <= 9; ++i) {
        ColourPanel* patch = colourPatch(i);
        mouseDownHandler(patch, [this, patch](Qt::MouseButton b) { SelectColour(patch, b); });
    }
    mouseDownHandler(btSelectColor, [this](Qt::MouseButton b) { SelectColour(btSelectColor, b); });
    // The keyboard presses the button as the left mouse button would.
    connect(btSelectColor, &QPushButton::clicked, this,
            [this] { SelectColour(btSelectColor, Qt::LeftButton); });
    connect(btSaveIconSameName, &QPushButton::clicked, this, [this] { btSaveIconSameNameClick(); });
    connect(btNewImage, &QPushButton::clicked, this, [this] { btNewImageClick(); });
    connect(btOpenIconDesigner, &QPushButton::clicked, this, [this] { btOpenIconDesignerClick(); });
    // Also limited to the user's typing: names set by loading or clearing do not enable Save
    // Image.
    connect(edImageSaveFileName, &QLineEdit::textEdited, this,
            [this] { edImageSaveFileNameChange(); });
    // Only gaining the focus is handled; the empty second handler is for losing it.
    focusHandlers(edImageSaveFileName, [this] { edImageSaveFileNameEnter(); }, {});
}

// A Tag other than 25 means the 16 pixel glyph, so there is a valid answer even before a size has
// been set.
TImage* TfmEditComponentDetails::actualSizeIcon() const {
    return cbIconSize->Tag == 25 ? ImIcon25 : imIcon16;
}

// The small glyph is the real design and the large picture is just a view drawn from it. Code that
// changes the design therefore changes the glyph first and then calls this.
void TfmEditComponentDetails::showDesign() {
    imIconLarge->setPicture(designSpaceImage(actualSizeIcon()->picture()));
}

// Handles the buttons only. The count of unsaved changes in imIconLarge's Tag is kept by the
// callers.
void TfmEditComponentDetails::designChanged() {
    btSaveIconSameName->setEnabled(true);
    if (!componentImagesUserManaged())
        btSaveComponentChanges->setEnabled(true);
}

void TfmEditComponentDetails::cbIconSizeChange() {
    const int size = iconSizeForItem(cbIconSize->currentIndex());
    // Must come before actualSizeIcon, which reads the Tag set here; otherwise the white picture
    // would go to the glyph of the former size.
    showIconSize(this, size);
    actualSizeIcon()->setPicture(filledIcon(size, Qt::white));
    showDesign();
}

// The colour comes from the plSelectedColour panel and not from drawingColour_. Both glyphs are
// filled, the hidden one too, so the fill does not depend on the present size.
void TfmEditComponentDetails::btFillWithColourClick() {
    const QColor colour = colorFromStored(plSelectedColour->Color());
    imIcon16->setPicture(filledIcon(16, colour));
    ImIcon25->setPicture(filledIcon(25, colour));
    showDesign();
}

// Makes an empty design by setting the panel to white and then using the ordinary fill, so the
// panel has to be set first. The drawing colour is left as it was.
void TfmEditComponentDetails::ClearIconDesignerSpace() {
    plSelectedColour->setColor(StoredColor::White);
    edImageSaveFileName->clear();
    btFillWithColourClick();
    // Remembers which component type was current when the design was set up, or 0 without a main
    // window.
    designedType_ = fmMainForm ? fmMainForm->vtComponents->asInteger("ComponentTypeID") : 0;
}

// Reads and checks the file before touching the page. A missing file or a wrong size is reported
// and leaves the present design, its name and designedType_ as they were.
void TfmEditComponentDetails::LoadIconFromFile(const QString& FileName) {
    const IconFileRead read = readIconFile(FileName);
    if (read.status == IconFileRead::Status::Missing) {
        Dialogs::message(MsgKind::Error, "Image file: " + nativePath(FileName) + " not found.");
        return;
    }
    if (read.status == IconFileRead::Status::WrongSize) {
        Dialogs::message(MsgKind::Error, "Icon file: " + nativePath(FileName) +
                                             " does not contain a 16x16 or 25x25 pixel bitmap "
                                             "image");
        return;
    }
    edImageSaveFileName->setText(iconSaveNameOfFile(FileName));
    // The checks above leave 16 or 25, so the width alone gives the size.
    const int size = read.icon.width();
    cbIconSize->setCurrentIndex(iconItemForSize(size));
    // Sets the Tag that actualSizeIcon reads on the next line, so a 25 pixel picture lands in
    // ImIcon25 even if the page was at 16.
    showIconSize(this, size);
    actualSizeIcon()->setPicture(read.icon);
    showDesign();
    // The design now equals the file: no unsaved changes, and nothing to save until the user
    // alters something.
    imIconLarge->Tag = 0;
    btSaveIconSameName->setEnabled(false);
    designedType_ = fmMainForm ? fmMainForm->vtComponents->asInteger("ComponentTypeID") : 0;
}

void TfmEditComponentDetails::loadCurrentGlyphIntoDesigner() {
    // assignGlyph raises this flag while the shared-glyph check moves through the table. Without
    // it each row passed would load its glyph over the design being saved.
    if (holdDesign_)
        return;
    const QString glyph = fmMainForm ? fmMainForm->vtComponents->asString("GlyphImageFile") : "";
    // The default picture is treated as no glyph at all, so the designer starts blank rather than
    // with the picture that stands for missing symbols.
    if (!glyph.isEmpty() && glyph != DefaultComponentImageFile)
        LoadIconFromFile(componentImageFolder() + glyph);
    else
        ClearIconDesignerSpace();
}

void TfmEditComponentDetails::imIconLargeMouseDown(Qt::MouseButton Button, QPoint pos) {
    // The right button picks a colour from the glyph and changes no pixel; other buttons paint.
    if (Button == Qt::RightButton) {
        const QPoint pixel = iconPixelAt(pos, cbIconSize->Tag);
        const qint64 picked = storedFromColor(actualSizeIcon()->picture().pixelColor(pixel));
        // The drawing colour and its panel are set together, so the next stroke and the next fill
        // both use the picked colour.
        drawingColour_ = picked;
        plSelectedColour->setColor(picked);
        return;
    }
    // Marks the stroke as begun, so that later mouse moves go on painting until the release.
    btSelectColor->Tag = 1;
    SetPixelColour(pos.x(), pos.y());
}

void TfmEditComponentDetails::imIconLargeMouseMove(QPoint pos) {
    // A move without a stroke in progress, such as one while picking with the right button, paints
    // nothing.
    if (btSelectColor->Tag == 1)
        SetPixelColour(pos.x(), pos.y());
}

void TfmEditComponentDetails::imIconLargeMouseUp() {
    btSelectColor->Tag = 0;
}

// One step of a stroke: finds the pixel, changes the small glyph and redraws the large view from
// it.
void TfmEditComponentDetails::SetPixelColour(int X, int Y) {
    // The mouse held down and dragged past an edge still paints the edge pixel, never outside.
    const QPoint pixel = iconPixelAt(QPoint(X, Y), cbIconSize->Tag);
    TImage* icon = actualSizeIcon();
    // The picture is altered in place, so the control learns of it only through pictureChanged.
    icon->editablePicture().setPixelColor(pixel, colorFromStored(drawingColour_));
    icon->pictureChanged();
    showDesign();
    // Counts painting steps, not distinct pixels: a press followed by 30 moves adds 31 even within
    // one pixel. The questions in this file only ask whether the count is zero.
    imIconLarge->Tag += 1;
    designChanged();
}

void TfmEditComponentDetails::DesignTransformations(TButton* Sender) {
    // Rotation is the starting value, so a sender other than the two flip buttons rotates.
    IconTransform transform = IconTransform::Rotate90;
    if (Sender == btFlipHoriziontal)
        transform = IconTransform::FlipHorizontal;
    else if (Sender == btFlipVertical)
        transform = IconTransform::FlipVertical;
    TImage* icon = actualSizeIcon();
    icon->setPicture(transformedIcon(icon->picture(), transform));
    showDesign();
    // Set to 1 rather than counted up: after 12 painting steps the value drops to 1, which still
    // means unsaved changes.
    imIconLarge->Tag = 1;
    designChanged();
}

void TfmEditComponentDetails::cdSelectColourShow() {
    // Raised before the dialog opens, so that the window's loss of activation to the dialog can be
    // told from the user leaving the editor.
    cdSelectColour->Tag = 1;
}

void TfmEditComponentDetails::SelectColour(QWidget* Sender, Qt::MouseButton Button) {
    // Null when the sender is the Select Drawing Color button; the branches below tell the two
    // kinds of sender apart by it.
    auto* patch = qobject_cast<ColourPanel*>(Sender);
    if (Button == Qt::LeftButton) {
        // The dialog is handed the present drawing colour and returns the choice in the same
        // variable.
        QColor colour = colorFromStored(drawingColour_);
        cdSelectColourShow();
        const bool chosen = Dialogs::chooseColour(colour);
        // The dialog is closed again: the next loss of activation is the user's.
        cdSelectColour->Tag = 0;
        // A cancelled dialog leaves the drawing colour, the patch and the panel as they were.
        if (!chosen)
            return;
        // The chosen colour becomes the drawing colour in both cases; it is shown on the clicked
        // patch as the new favourite, or on the selected-colour panel when the button was used.
        drawingColour_ = storedFromColor(colour);
        if (patch)
            patch->setColor(drawingColour_);
        else
            plSelectedColour->setColor(drawingColour_);
        return;
    }
    // With the right button no dialog opens. A patch first passes its colour to the panel, and the
    // drawing colour is then taken from the panel; for the button this simply takes up the panel's
    // colour again.
    if (patch)
        plSelectedColour->setColor(patch->Color());
    drawingColour_ = plSelectedColour->Color();
}

void TfmEditComponentDetails::edImageSaveFileNameChange() {
    // A new name is enough to allow saving, so an unaltered picture can be stored under another
    // name.
    btSaveIconSameName->setEnabled(true);
}

void TfmEditComponentDetails::edImageSaveFileNameEnter() {
    // Offers the component's description as a name, but only for an empty field, so a name already
    // there is kept.
    if (edImageSaveFileName->text().isEmpty())
        edImageSaveFileName->setText(edComponentDescription->text());
}

void TfmEditComponentDetails::btNewImageClick() {
    // The user is asked in either case; unsaved changes alter only the first line of the question.
    const QString first =
        imIconLarge->Tag != 0 ? "Icon image changes not saved" : "Compose New Component Image";
    if (!AskYesNo(first + "\n\nOk to Continue ?"))
        return;
    ClearIconDesignerSpace();
    SetWindowConfiguration("CIF");
    // The new design belongs to no listed file yet, so the details page's list shows none
    // selected.
    cbImageFiles->setCurrentIndex(-1);
}

void TfmEditComponentDetails::btOpenIconDesignerClick() {
    // Without unsaved changes the question is skipped and the page opens at once.
    if (imIconLarge->Tag != 0 && !AskYesNo("Icon image changes not saved\n\nOk to Continue ?"))
        return;
    setRightPage(EditorRightPage::IconDesigner);
    loadCurrentGlyphIntoDesigner();
    SetWindowConfiguration("CIF");
}

void TfmEditComponentDetails::btSaveIconSameNameClick() {
    SaveIconFile();
}

// Needs the main window. When editCurrentComponent finds no component to edit, nothing is assigned
// and no sharing check is made.
void TfmEditComponentDetails::assignGlyph(const QString& file) {
    VirtualTable* t = fmMainForm->vtComponents;
    if (!editCurrentComponent())
        return;
    t->setValue("GlyphImageFile", file);
    // Posted before the check below walks the table, so the new file name is already stored when
    // other rows are visited.
    t->post();
    // Restores the former value on leaving the function, by whatever way, so the designer follows
    // the user's row changes again.
    const QScopedValueRollback hold(holdDesign_, true);
    fmMainForm->CheckGlyphImageReUsed(file, t->recNo());
}

// Works in stages: settle the name, ask about overwriting, write the file, then give it to the
// component. Up to the write, each refusal returns false with the file and the table unchanged.
bool TfmEditComponentDetails::SaveIconFile() {
    TfmMainForm* m = fmMainForm;
    VirtualTable* t = m->vtComponents;
    const bool userManaged = componentImagesUserManaged();
    const QString folder = componentImageFolder();
    QString name = trimmedIconSaveName(edImageSaveFileName->text());
    if (userManaged) {
        // A difference between the name and its cleaned form means it held characters that are not
        // allowed. The user who manages the files is told, instead of getting a file under a name
        // not typed.
        if (OkFileName(name) != name) {
            Dialogs::message(MsgKind::Warning,
                             "Image Name: " + name + "\n\n Contains illegal characters");
            return false;
        }
    } else {
        // The typed name is cleaned like the description, so it cannot name a file elsewhere.
        name = systemIconSaveName(name, t->asString("ComponentDescription"));
    }
    // Placed after both branches, so it also catches a name left empty by the cleaning.
    if (name.isEmpty()) {
        Dialogs::message(MsgKind::Warning, "Image Name cannot be blank");
        return false;
    }
    // The program's own pictures are never written over, whoever manages the images.
    if (isReservedSymbolName(name)) {
        Dialogs::message(MsgKind::Warning,
                         "Image Name: " + name + "\n\n Is the name of a picture the program keeps");
        return false;
    }
    const QString file = name + ".bmp";
    // Writing over a picture that other types show changes them too: that is asked in either
    // mode, naming them. The user who manages the files is asked about any file.
    if (fileExists(folder + file)) {
        const QStringList others = otherTypesWithSymbol(*t, file);
        // With system-managed images and no other type showing the file, it is overwritten without
        // a question: saving the component's own glyph again needs no answer.
        if ((userManaged || !others.isEmpty()) &&
            !AskYesNo(iconOverwriteQuestion(name, others), MsgKind::Warning))
            return false;
    }

    QString reason;
    // On failure the change count and the Save Image button are left alone, so the design still
    // counts as unsaved and can be tried again.
    if (!writeBitmapFile(folder + file, actualSizeIcon()->picture(), &reason)) {
        Dialogs::message(MsgKind::Error, "Could not save image file: " + nativePath(folder + file) +
                                             "\n\n" + reason);
        return false;
    }
    // The file may have kept its name while its picture changed, so what is held under that name
    // must not be used any longer.
    forgetComponentSymbolFile(file);
    // A component without a glyph gets the new file without being asked, in both modes.
    if (t->asString("GlyphImageFile").isEmpty())
        assignGlyph(file);
    m->RecordChangesToComponents();
    // Cleared before the question about assigning: the picture is on disk whatever the user
    // answers there.
    imIconLarge->Tag = 0;
    btSaveIconSameName->setEnabled(false);

    // Read after the assignment above. A component that had no glyph and was just given "pump.bmp"
    // now has old equal to file, so the block below is skipped and nothing is asked twice.
    const QString old = t->asString("GlyphImageFile");
    if (old != file) {
        // System-managed images replace the old glyph by themselves, removing its file where
        // allowed. Otherwise the user decides about the assignment, and the old file is not
        // deleted.
        if (!userManaged) {
            // Another type may still show the old glyph: then it stays.
            if (oldGlyphRemovable(*t, old, file))
                removeFileInFolder(folder, old, recycleDeletedFiles());
            assignGlyph(file);
        } else if (AskYesNo("Ok to assign this image to component: " +
                            t->asString("ComponentDescription") + " ?")) {
            assignGlyph(file);
        }
    }
    // Listed after the old glyph is gone, so the lists never offer a deleted file.
    CompileImageFileList();
    // Tells that the file was written; it is true also when the user declined to assign the image.
    return true;
}

// The details page of the editor: the current type's fields, the symbol lists, deleting a type
// or a symbol file, and opening the type's web link.
#include "catalogue/fm_edit_component_details.h"

#include "catalogue/catalogue_settings.h"
#include "catalogue/catalogue_tables.h"
#include "catalogue/symbol_image_list.h"
#include "common/number_text.h"
#include "common/paths.h"
#include "common/text_fields.h"
#include "platform/dialogs/dialogs.h"
#include "platform/system/system_services.h"
#include "platform/widgets/focus_events.h"
#include "shell/main_form.h"

#include <QDesktopServices>
#include <QScopedValueRollback>
#include <QUrl>

namespace {

VirtualTable* components() {
    return fmMainForm->vtComponents;
}

} // namespace

// The current type is edited through the page's controls: the first change starts the edit.
bool TfmEditComponentDetails::editCurrentComponent() {
    VirtualTable* t = components();
    if (t->isEmpty() && t->state() == TableState::Browse)
        return false;
    if (t->state() == TableState::Browse)
        t->edit();
    return t->state() == TableState::Edit || t->state() == TableState::Insert;
}

void TfmEditComponentDetails::showComponentFields() {
    if (!fmMainForm || showingFields_)
        return;
    VirtualTable* t = components();
    const bool was = showingFields_;
    showingFields_ = true;
    const bool any = !t->isEmpty() || t->state() == TableState::Insert;
    cbComponentCategory->setCurrentText(any ? t->asString("TabName") : QString());
    if (edComponentDescription->text() != t->asString("ComponentDescription"))
        edComponentDescription->setText(any ? t->asString("ComponentDescription") : QString());
    const QString rate = any && !t->isNull("StandardRate")
                             ? CurrToStr(t->asCurrency("StandardRate"))
                             : QStringLiteral("0.00");
    Currency shown;
    if (!parseMoneyText(edStandardRate->text(), shown) || shown != t->asCurrency("StandardRate"))
        edStandardRate->setText(rate);
    cbShowOnList->setChecked(any && t->asString("ShowOnList") == "1");
    cbShowOnLegend->setChecked(any && t->asString("ShowOnLegend") == "1");
    cbImageFiles->setCurrentIndex(
        cbImageFiles->findText(symbolImageEntry(t->asString("GlyphImageFile"))));
    showingFields_ = was;
}

void TfmEditComponentDetails::connectDetailsPage() {
    auto changed = [this] {
        btSaveComponentChanges->setEnabled(true);
        btDeleteComponent->setEnabled(true);
    };
    // Typed over or chosen from the list by the user; filling the list changes nothing.
    auto category = [this, changed] {
        if (showingFields_)
            return;
        // Leaving the box with Tab picks the entry its text names, the category stored: that
        // changes nothing and starts no edit.
        if (components()->state() == TableState::Browse &&
            components()->asString("TabName") == cbComponentCategory->currentText())
            return;
        if (!editCurrentComponent())
            return;
        components()->setValue("TabName", cbComponentCategory->currentText());
        changed();
    };
    connect(cbComponentCategory->lineEdit(), &QLineEdit::textEdited, this, category);
    connect(cbComponentCategory, &QComboBox::activated, this, category);
    connect(edComponentDescription, &QLineEdit::textEdited, this,
            [this, changed](const QString& text) {
                const QString clean = NoComma(text);
                if (clean != text) {
                    const int at = edComponentDescription->cursorPosition();
                    edComponentDescription->setText(clean);
                    edComponentDescription->setCursorPosition(at);
                }
                if (!editCurrentComponent())
                    return;
                components()->setValue("ComponentDescription", clean);
                changed();
            });
    connect(edStandardRate, &QLineEdit::textEdited, this, [this, changed](const QString& text) {
        if (text.isEmpty())
            edStandardRate->setText("0.00");
        Currency rate;
        if (!parseMoneyText(edStandardRate->text(), rate))
            return; // not a number (yet): the stored price stays
        if (!editCurrentComponent())
            return;
        components()->fieldByName("StandardRate").setAsCurrency(rate);
        changed();
    });
    for (auto [box, field] :
         {std::pair{cbShowOnList, "ShowOnList"}, std::pair{cbShowOnLegend, "ShowOnLegend"}}) {
        const QString name = QString::fromLatin1(field);
        connect(box, &QCheckBox::clicked, this, [this, changed, name](bool on) {
            if (!editCurrentComponent())
                return;
            components()->setValue(name, on ? "1" : "0");
            changed();
        });
    }
    connect(cbImageFiles, &QComboBox::activated, this, [this] { cbImageFilesClick(); });
    connect(cbFindLimageFile, &QComboBox::currentIndexChanged, this,
            [this] { cbFindLimageFileChange(); });
    focusHandlers(cbComponentCategory, {}, [this] { cbComponentCategoryExit(); });
    focusHandlers(edComponentDescription, {}, [this] { edComponentDescriptionExit(); });
    connect(btSaveComponentChanges, &QPushButton::clicked, this,
            [this] { btSaveComponentChangesClick(); });
    connect(btSaveComponentDataOnExit, &QPushButton::clicked, this,
            [this] { btSaveComponentDataOnExitClick(); });
    connect(btDeleteComponent, &QPushButton::clicked, this, [this] { btDeleteComponentClick(); });
    connect(btDeleteImageFile, &QPushButton::clicked, this, [this] { btDeleteImageFileClick(); });
    connect(btEditFoundImage, &QPushButton::clicked, this, [this] { btEditFoundImageClick(); });
    connect(btTestComponentURL, &QPushButton::clicked, this, [this] { btTestComponentURLClick(); });
    if (fmMainForm) {
        VirtualTable* t = fmMainForm->vtComponents;
        auto follow = [this] {
            if (components()->state() == TableState::Browse ||
                components()->state() == TableState::Insert)
                showComponentFields();
        };
        connect(t, &VirtualTable::currentRowChanged, this, follow);
        connect(t, &VirtualTable::rowsChanged, this, follow);
        connect(t, &VirtualTable::stateChanged, this, follow);
        // Any edit of the component row, also one typed into a grid (its web link), is saved
        // with Save Changes, which Close asks for while the row is in edit.
        connect(t, &VirtualTable::fieldChanged, this, [this] {
            if (components()->state() != TableState::Browse)
                btSaveComponentChanges->setEnabled(true);
        });
    }
}

void TfmEditComponentDetails::CompileImageFileList() {
    const QStringList names = symbolImageNames(componentImageFolder());
    const QString current =
        fmMainForm ? symbolImageEntry(components()->asString("GlyphImageFile")) : QString();
    const bool was = showingFields_;
    showingFields_ = true;
    for (TComboBox* list : {cbImageFiles, cbFindLimageFile}) {
        list->clear();
        list->addItems(names);
        list->setCurrentIndex(list->findText(current));
    }
    showingFields_ = was;
}

void TfmEditComponentDetails::cbImageFilesClick() {
    VirtualTable* t = components();
    if (cbImageFiles->currentIndex() < 0)
        return;
    const QString file = cbImageFiles->currentText() + ".bmp";
    if (!editCurrentComponent())
        return;
    t->setValue("GlyphImageFile", file);
    t->post();
    btSaveComponentChanges->setEnabled(true);
    btDeleteComponent->setEnabled(true);
    const QScopedValueRollback hold(holdDesign_, true);
    fmMainForm->CheckGlyphImageReUsed(file, t->recNo());
}

void TfmEditComponentDetails::cbFindLimageFileChange() {
    const bool chosen = cbFindLimageFile->currentIndex() >= 0;
    btEditFoundImage->setEnabled(chosen);
    btDeleteImageFile->setEnabled(chosen);
}

void TfmEditComponentDetails::cbComponentCategoryExit() {
    const QString category = cbComponentCategory->currentText().trimmed();
    if (!category.isEmpty() && cbComponentCategory->findText(category) < 0) {
        const bool was = showingFields_;
        showingFields_ = true;
        cbComponentCategory->addItem(category);
        cbComponentCategory->setCurrentText(cbComponentCategory->currentText());
        showingFields_ = was;
    }
}

void TfmEditComponentDetails::edComponentDescriptionExit() {
    if (edImageSaveFileName->text().isEmpty() || !componentImagesUserManaged())
        edImageSaveFileName->setText(
            OkFileName(RemoveCharacter(edComponentDescription->text(), ".")));
}

void TfmEditComponentDetails::btDeleteComponentClick() {
    TfmMainForm* m = fmMainForm;
    VirtualTable* t = components();
    if (!AskYesNo("Are you sure you want to delete this component ?\n\nCategory:   " +
                      cbComponentCategory->currentText() +
                      "\n\nComponent:  " + edComponentDescription->text() +
                      "\n\nIf deleted it will not be available again for other projects",
                  MsgKind::Warning))
        return;
    // The symbol file goes with the type only when no other type still shows it.
    const QString glyph = t->asString("GlyphImageFile");
    if (!componentImagesUserManaged() && symbolFileFreeAfterDelete(*t, glyph))
        removeFileInFolder(componentImageFolder(), glyph, recycleDeletedFiles());
    if (m->plSelectedComponent->Tag != 0 &&
        m->plSelectedComponent->Tag == t->asInteger("ComponentTypeID"))
        m->ToggleComponentSelection("OFF");
    if (t->state() == TableState::Insert)
        t->cancel();
    else
        t->deleteRecord();
    plComponentFields->hide();
    ClearIconDesignerSpace();
    designedType_ = 0; // the blank design belongs to no type: the next Save Changes keeps it
    setLeftPage(EditorLeftPage::ComponentList);
}

void TfmEditComponentDetails::btDeleteImageFileClick() {
    VirtualTable* t = components();
    const QString name = cbFindLimageFile->currentText() + ".bmp";
    QString prefix;
    MsgKind kind = MsgKind::Confirmation;
    if (t->locate("GlyphImageFile", name)) {
        prefix = "Image used for Component: " + t->asString("ComponentDescription") + "\n\n";
        kind = MsgKind::Warning;
    }
    if (AskYesNo(prefix + "Ok to delete the Image File: " + name + " ?", kind)) {
        const bool recycle = recycleDeletedFiles();
        if (!removeFileInFolder(componentImageFolder(), name, recycle))
            Dialogs::message(MsgKind::Error, "Could not delete image file: " + name);
        else if (recycle)
            Dialogs::message(MsgKind::Confirmation,
                             "Image file : " + name + " - moved to Recycle Bin");
    }
    CompileImageFileList();
}

void TfmEditComponentDetails::btEditFoundImageClick() {
    const QString name = cbFindLimageFile->currentText();
    const QString path = componentImageFolder() + name + ".bmp";
    if (!fileExists(path)) {
        ShowMessage("Image File: " + name + "  Not found");
        return;
    }
    ClearIconDesignerSpace();
    LoadIconFromFile(path);
}

void TfmEditComponentDetails::btTestComponentURLClick() {
    const QString link = components()->asString("URL").trimmed();
    if (link.isEmpty())
        return;
    // A link comes from the suite file, which other users may write: only web and mail
    // addresses are handed to the desktop, never a program or a local file.
    if (!isOpenableComponentLink(link)) {
        Dialogs::message(MsgKind::Warning, "Cannot open the link: " + link +
                                               "\n\nOnly http, https and mailto links are opened.");
        return;
    }
    QDesktopServices::openUrl(componentLinkToOpen(link));
}

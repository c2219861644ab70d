// Reading the settings file into the controls at start and writing it back at exit, both driven
// by one key table.
#include "shell/settings_file.h"

#include "cabling/fm_line_configuration.h"
#include "catalogue/fm_edit_component_details.h"
#include "common/number_text.h"
#include "common/paths.h"
#include "common/text_fields.h"
#include "common/text_file.h"
#include "placement/fm_selected_components.h"
#include "platform/dialogs/dialogs.h"
#include "platform/profile/ini_file.h"
#include "platform/table/table_pass_scope.h"
#include "platform/widgets/controls.h"
#include "services/fm_component_view.h"
#include "shell/main_form.h"

namespace settings {

namespace {

// Reading order of the sections; the keys of a section keep their table order unless given.
enum ReadSection {
    // The steps of 100 leave room for offsets such as rSettings + 19, which order the keys inside
    // a section. An offset of 100 or more would run into the next section's keys.
    rFolders = 100,
    rApplications = 200,
    rComponents = 300,
    rTabGrid = 400,
    rLineConfiguration = 500,
    rIconDesignerColours = 600,
    rCompanyDetails = 700,
    rDocumentFiles = 800,
    rPlanTitleSettings = 900,
    // Read last because the GroupUserFolder step, at rSettings + 18, uses the contact person,
    // which is read with the company details at 700.
    rSettings = 1000,
};
// Marks a key that is written but that readSettings() passes over.
constexpr int neverRead = -1;

// -1 means that nothing is chosen, and is also the answer for a control that is neither a radio
// group nor a combo box.
int itemIndexOf(const QWidget* control) {
    if (auto* rg = qobject_cast<const RadioGroup*>(control))
        return rg->ItemIndex();
    if (auto* cb = qobject_cast<const QComboBox*>(control))
        return cb->currentIndex();
    return -1;
}

// A combo box given an index outside its list is left with nothing chosen: 7 for a list of 4 items
// becomes -1. A radio group gets the number as it is.
void setItemIndexOf(QWidget* control, int index) {
    if (auto* rg = qobject_cast<RadioGroup*>(control))
        rg->setItemIndex(index);
    else if (auto* cb = qobject_cast<QComboBox*>(control))
        cb->setCurrentIndex(index >= 0 && index < cb->count() ? index : -1);
}

// Combo boxes can be read here but not set by setTextOf(), so a kind whose control is a combo box
// needs its own way of reading from the file, as FontItem has.
QString textOf(const QWidget* control) {
    if (auto* ed = qobject_cast<const QLineEdit*>(control))
        return ed->text();
    if (auto* lb = qobject_cast<const QLabel*>(control))
        return lb->text();
    if (auto* cb = qobject_cast<const QComboBox*>(control))
        return cb->currentText();
    return QString();
}

// A control that is neither an edit box nor a label is left alone without a message.
void setTextOf(QWidget* control, const QString& text) {
    if (auto* ed = qobject_cast<QLineEdit*>(control))
        ed->setText(text);
    else if (auto* lb = qobject_cast<QLabel*>(control))
        lb->setText(text);
}

// Colours are stored as 32-bit signed numbers in the file (system colours are negative).
qint64 colourFromFile(int value) {
    // The step through quint32 keeps the 32 bits and drops the sign: -16777194 becomes 4278190102.
    // A direct cast to qint64 would stay negative and no longer match the form used in memory.
    return qint64(quint32(value));
}
int colourToFile(qint64 stored) {
    // The way back: 4278190102 becomes -16777194 again, so a colour that was read and not changed
    // is written with the same number.
    return int(qint32(quint32(stored)));
}

// These letters go into the snapshot labels only; in the file a yes or no is written as 1 or 0.
QString tf(bool on) {
    return on ? QStringLiteral("T") : QStringLiteral("F");
}

// The export choices in the order of their letters.
struct ExportLetter {
    // The letter is what stands in the DefaultExportOptions key, so changing one changes the
    // meaning of settings files already written.
    QChar letter;
    TCheckBox* box;
};
// Used for both reading and writing. The order matters for writing alone: with all boxes ticked
// the text is "TLINSPCAM". The settings window must exist, since its boxes are looked up on the
// spot.
QVector<ExportLetter> exportLetters() {
    TfmComponentView* v = fmComponentView;
    return {
        {'T', v->cbTotalProjectPrice},  {'L', v->cbComponentListing},  {'I', v->cbAddlItemsListing},
        {'N', v->cbProjectNotes},       {'S', v->cbSafetyCertCoc},     {'P', v->cbPlans},
        {'C', v->cbTermsAndConditions}, {'A', v->cbAcceptanceOfQuote}, {'M', v->cbMaterialsOrder}};
}

// A whole number from a text read as text, or the default's when it holds none.
QString wholeNumberOr(const QString& text, const QString& def) {
    // The text itself is returned, not the number made from it, so the box shows what the file
    // holds. With the default "110", the text "fast" gives "110".
    int value = 0;
    return TryStrToInt(text, value) ? text : def;
}

// Builds the plan title table and its selection box anew from the file, one row per entry of
// titleItemDefaults. An item in the file whose key is not in that list is not read.
void readTitleItems(const IniFile& ini) {
    TfmComponentView* v = fmComponentView;
    VirtualTable* t = v->vtPlanTitleSettings;
    t->emptyTable();
    v->cbPlanTitleItemSelect->clear();
    for (const TitleItemDefault& item : titleItemDefaults) {
        const QString key = QString::fromLatin1(item.key);
        const QString value =
            ini.ReadString("PlanTitleSettings", key, QString::fromLatin1(item.def));
        // The commas at both ends let GetText() find the first and last field like the others: in
        // ",Arial,12,10,20," field 1 is Arial and field 4 is 20.
        const QString iniString = "," + value + ",";
        // A size or position that is not a whole number takes the item's default, so that the
        // reading goes on and the item stays usable.
        const QString defString = "," + QString::fromLatin1(item.def) + ",";
        // The fallback works per field. For ",Arial,big,10,20," the size comes from the item's
        // default while the positions 10 and 20 are kept.
        auto number = [&](int n) {
            int out = 0;
            if (TryStrToInt(GetText(iniString, ",,", n), out))
                return out;
            return GetText(defString, ",,", n).toInt();
        };
        t->append();
        // appendTitleItems() turns the blanks back into underscores, so a key in titleItemDefaults
        // must not contain a blank itself, or it would be written under another name. The copy is
        // needed because replace() changes the string it works on.
        t->setValue("TitleItemName", QString(key).replace('_', ' '));
        t->setValue("IniFileString", iniString);
        t->setValue("FontName", GetText(iniString, ",,", 1));
        t->setValue("FontSize", number(2));
        t->setValue("PositionHorizontal", number(3));
        t->setValue("PositionVertical", number(4));
        // Added in the same order as the rows, so the box's index and the row's place in the table
        // start out equal.
        v->cbPlanTitleItemSelect->addItem(t->asString("TitleItemName"));
        t->post();
    }
    t->saveToFile(planTitleSettingsFile());
    t->first();
    // QComboBox selects the first item by itself when it is added to an empty list, so this line
    // may change nothing and send no signal. The handler is therefore called directly below.
    v->cbPlanTitleItemSelect->setCurrentIndex(0);
    v->cbPlanTitleItemSelectChange();
}

// Puts one key's value, or its default, into the control and, where the table names a label,
// copies it there as a snapshot. The kind must fit the control's class, because the results of
// several casts below are used without a test for null.
void readKey(const IniFile& ini, const Key& k) {
    TfmComponentView* v = fmComponentView;
    // Stays empty for the kinds that do not fill it, and their rows in keyTable() have no label. A
    // label added to such a row would be blanked unless its case also sets this text.
    QString snapshot;
    switch (k.kind) {
    case Kind::Text:
    case Kind::LabelText: {
        const QString value = ini.ReadString(k.section, k.key, k.def);
        setTextOf(k.control, value);
        snapshot = value;
        break;
    }
    case Kind::Bool: {
        auto* box = qobject_cast<QCheckBox*>(k.control);
        // A default counts as ticked if it is exactly "1"; "T" or "True" in the table would mean
        // not ticked.
        box->setChecked(ini.ReadBool(k.section, k.key, k.def == "1"));
        snapshot = tf(box->isChecked());
        break;
    }
    case Kind::IntText:
        // The value passes through a number, unlike NumberText below, which puts the file's own
        // text into the box. The snapshot is then read back from the box, so it shows what the box
        // really took.
        setTextOf(k.control, QString::number(ini.ReadInteger(k.section, k.key, k.def.toInt())));
        snapshot = textOf(k.control);
        break;
    case Kind::NumberText:
        setTextOf(k.control, wholeNumberOr(ini.ReadString(k.section, k.key, k.def), k.def));
        snapshot = textOf(k.control);
        break;
    case Kind::AutoSaveInterval:
        // The box's change handler gives the automatic-save timer its interval.
        setTextOf(k.control, wholeNumberOr(ini.ReadString(k.section, k.key, k.def), k.def));
        snapshot = textOf(k.control);
        break;
    case Kind::AutoSaveTrigger: {
        const int value = ini.ReadInteger(k.section, k.key, k.def.toInt());
        // The count is kept in the save button's Tag as well as in the box, so both have to be set
        // here.
        fmMainForm->btSaveProject->Tag = value;
        setTextOf(k.control, QString::number(value));
        snapshot = textOf(k.control);
        break;
    }
    case Kind::ItemIndex:
    case Kind::CursorOverPlans:
        setItemIndexOf(k.control, ini.ReadInteger(k.section, k.key, k.def.toInt()));
        // Read back after setting: if a combo box refused the index from the file, the snapshot
        // says "-1" and not the refused number.
        snapshot = QString::number(itemIndexOf(k.control));
        break;
    case Kind::PlanLayout: {
        auto* rg = qobject_cast<RadioGroup*>(k.control);
        rg->setItemIndex(ini.ReadInteger(k.section, k.key, k.def.toInt()));
        // Takes the index that the group ended up with, which need not be the number in the file.
        rg->Tag = rg->ItemIndex();
        break;
    }
    case Kind::Colour: {
        auto* box = qobject_cast<ColourBox*>(k.control);
        box->setSelected(colourFromFile(ini.ReadInteger(k.section, k.key, k.def.toInt())));
        // The label gets the colour's place in the list, not its value, so it can't be compared
        // with the number in the file.
        snapshot = QString::number(box->currentIndex());
        break;
    }
    case Kind::PatchColour:
        qobject_cast<ColourPanel*>(k.control)->setColor(
            colourFromFile(ini.ReadInteger(k.section, k.key, k.def.toInt())));
        break;
    case Kind::FontItem: {
        auto* box = qobject_cast<QComboBox*>(k.control);
        // MatchFixedString ignores case, so "arial" finds "Arial". A font or size that is not in
        // the list gives -1 and leaves the box with nothing chosen.
        box->setCurrentIndex(
            box->findText(ini.ReadString(k.section, k.key, k.def), Qt::MatchFixedString));
        break;
    }
    case Kind::WrittenText:
    case Kind::WrittenIndex:
    // Nothing is read from the file for this kind; its work is done after the switch.
    case Kind::GroupUserFolder:
        break;
    case Kind::DefaultProductRange: {
        const QString value = ini.ReadString(k.section, k.key, k.def);
        setTextOf(k.control, value);
        // The main window shows the same product range in a label of its own, which must follow
        // the one in the component editor.
        fmMainForm->lbProjectDetailsDefaultsProductRange->setText(value);
        break;
    }
    case Kind::FloatingSpecs:
        setTextOf(k.control, ini.ReadString(k.section, k.key, k.def));
        break;
    case Kind::ExportOptions: {
        // A missing key takes the default letters, while a key that is present but empty ends as
        // "P". valueOf() gives an empty text when no box is ticked, so that choice comes back at
        // the next start with the plans ticked.
        QString value = ini.ReadString(k.section, k.key, k.def);
        if (value.isEmpty())
            value = "P";
        // The order of the letters in the file does not matter, and a box whose letter is missing
        // is cleared.
        for (const ExportLetter& e : exportLetters())
            e.box->setChecked(value.contains(e.letter));
        break;
    }
    case Kind::IconManagement: {
        const QString value = ini.ReadString(k.section, k.key, k.def);
        // Just the exact word "User" chooses the second item; another or misspelt word falls back
        // to the first.
        setItemIndexOf(k.control, value == "User" ? 1 : 0);
        snapshot = value;
        break;
    }
    case Kind::LegendSort: {
        const QString value = ini.ReadString(k.section, k.key, k.def);
        const bool byCategory = value == "Category";
        setItemIndexOf(k.control, byCategory ? 1 : 0);
        // The table's sort order is set together with the radio group, so the legend list agrees
        // with the choice shown.
        fmMainForm->vtListByTypeAndComment->setIndexFieldNames(
            byCategory ? "Category,ComponentDescription" : "ComponentDescription,Comment");
        snapshot = value;
        break;
    }
    case Kind::ActiveLogos: {
        // The text may be "L", "R", "LR" or empty; each box looks for its own letter.
        const QString value = ini.ReadString(k.section, k.key, k.def);
        v->cbLeftLogoActive->setChecked(value.contains('L'));
        v->cbRightLogoActive->setChecked(value.contains('R'));
        snapshot = value;
        break;
    }
    case Kind::WatermarkActive: {
        const QString value = ini.ReadString(k.section, k.key, k.def);
        qobject_cast<QCheckBox*>(k.control)->setChecked(value.contains('W'));
        snapshot = value;
        break;
    }
    case Kind::TitleItems:
        readTitleItems(ini);
        break;
    }
    // With the contact person Ann, an output directory "Out" becomes "Out Ann", which keeps group
    // users' output apart. The name is appended to what is already there, so a second reading in
    // the same run would append it again.
    if (k.kind == Kind::GroupUserFolder && fmMainForm->RunWithParameter)
        fmMainForm->KRXOutputDirectory += " " + OkFileName(v->edContactPerson->text());
    if (k.snapshot)
        k.snapshot->setText(snapshot);
}

// Only shows the message; stopping the writing is up to the callers, through the false from
// boxNumber().
void reportNotAnInteger(const QString& text) {
    Dialogs::message(MsgKind::Error, QString("'%1' is not a valid integer value").arg(text));
}

// The value a key is written with; false (after the message) when a box holds no number.
struct Value {
    // Str means that text holds the value; Int and Bool both use number, and writeSettings()
    // writes the two alike.
    enum { Str, Int, Bool } type = Str;
    QString text;
    int number = 0;
};

// On false the user has already seen which text was wrong, so the callers pass the failure on
// without a second message.
bool boxNumber(const QWidget* control, int& out) {
    const QString text = textOf(control);
    if (TryStrToInt(text, out))
        return true;
    reportNotAnInteger(text);
    return false;
}

QString floatingSpecsAtExit() {
    // The floating selector's place and state as they are now.
    return fmMainForm->ComposeFloatingComponentSuiteSpecs();
}

// The counterpart of readKey(): takes the value from the control as it is now. Just the four kinds
// that go through boxNumber() can fail. A new kind needs a case in both functions, or it falls
// through to an empty text.
bool valueOf(const Key& k, Value& out) {
    TfmComponentView* v = fmComponentView;
    switch (k.kind) {
    case Kind::Text:
    case Kind::LabelText:
    case Kind::FontItem:
    case Kind::WrittenText:
    case Kind::DefaultProductRange:
        // The text is written unchecked, so a Text key such as GSTRate can store something that is
        // not a number without stopping the writing.
        out.text = textOf(k.control);
        return true;
    case Kind::Bool:
        out.type = Value::Bool;
        out.number = qobject_cast<const QCheckBox*>(k.control)->isChecked();
        return true;
    case Kind::IntText:
    case Kind::NumberText:
    case Kind::AutoSaveInterval:
    case Kind::AutoSaveTrigger:
        out.type = Value::Int;
        // An empty or non-numeric box gives false here and so stops the whole writing, not just
        // this key.
        return boxNumber(k.control, out.number);
    case Kind::ItemIndex:
    case Kind::WrittenIndex:
    case Kind::PlanLayout:
        out.type = Value::Int;
        out.number = itemIndexOf(k.control);
        return true;
    case Kind::CursorOverPlans:
        out.type = Value::Int;
        out.number = itemIndexOf(k.control) == 3 ? 9 : itemIndexOf(k.control);
        return true;
    case Kind::Colour:
        out.type = Value::Int;
        out.number = colourToFile(qobject_cast<const ColourBox*>(k.control)->Selected());
        return true;
    case Kind::PatchColour:
        out.type = Value::Int;
        out.number = colourToFile(qobject_cast<const ColourPanel*>(k.control)->Color());
        return true;
    case Kind::FloatingSpecs:
        out.text = floatingSpecsAtExit();
        // The label is brought up to date too, so that it agrees with what goes into the file.
        fmMainForm->lbFloatingComponentSuiteSpecs->setText(out.text);
        return true;
    case Kind::ExportOptions:
        // Gathers the letters in the order of exportLetters(): with only the plans and the project
        // price ticked the text is "TP".
        for (const ExportLetter& e : exportLetters())
            if (e.box->isChecked())
                out.text += e.letter;
        return true;
    case Kind::IconManagement:
        // Any index but 0 is written as "User", so a group with nothing chosen (-1) also ends as
        // "User".
        out.text = itemIndexOf(k.control) == 0 ? "System" : "User";
        return true;
    case Kind::LegendSort:
        // These words must match the comparison in readKey(), which knows "Category" and takes
        // other texts as the order by description.
        out.text = itemIndexOf(k.control) == 0 ? "Description" : "Category";
        return true;
    case Kind::ActiveLogos:
        out.text = QString(v->cbLeftLogoActive->isChecked() ? "L" : "") +
                   (v->cbRightLogoActive->isChecked() ? "R" : "");
        return true;
    case Kind::WatermarkActive:
        out.text = qobject_cast<const QCheckBox*>(k.control)->isChecked() ? "W" : "";
        return true;
    case Kind::TitleItems:
    case Kind::GroupUserFolder:
        // Neither kind has a single value of its own, so out stays empty; writeSettings() handles
        // both before it looks at the value.
        return true;
    }
    return true;
}

// One key as it goes into the file.
struct Entry {
    // A value already turned into text, so that the final step can write all entries in one way
    // whatever kind they came from.
    QString section;
    QString key;
    QString value;
};

// Writes one entry per row of the title table, so the items reach the file from the table and not
// from the edit boxes of the settings window.
void appendTitleItems(QVector<Entry>& entries) {
    VirtualTable* t = fmComponentView->vtPlanTitleSettings;
    const TablePassScope pass(*t);
    for (t->first(); !t->isEmpty() && !t->eof(); t->next()) {
        // Restores the key from the name shown: "Job Name" becomes "Job_Name", the reverse of what
        // readTitleItems() does.
        const QString key = t->asString("TitleItemName").replace(' ', '_');
        // Gives for example "Arial,12,10,20", without the outer commas, which readTitleItems()
        // adds again. The order of the four fields must match the field numbers used there, and a
        // comma in the font name would shift the numbers behind it.
        const QString value = t->asString("FontName") + "," +
                              QString::number(t->asInteger("FontSize")) + "," +
                              QString::number(t->asInteger("PositionHorizontal")) + "," +
                              QString::number(t->asInteger("PositionVertical"));
        entries.append({"PlanTitleSettings", key, value});
    }
}

} // namespace

// The one list that drives both directions. The order of the rows is the order of writing, and
// readOrder gives the order of reading. It is built at each call from the windows' controls, so
// the settings, main, line configuration, component editor and selected components windows must
// all exist by then.
QVector<Key> keyTable() {
    TfmComponentView* v = fmComponentView;
    TfmMainForm* m = fmMainForm;
    TfmLineConfiguration* lc = fmLineConfiguration;
    TfmEditComponentDetails* ec = fmEditComponentDetails;
    // The current folder at the time of the call, used for the defaults of the component suite
    // file and its picture folder. The other folder defaults are relative.
    const QString here = currentFolder();
    QVector<Key> t;
    // The names must be plain Latin-1 text. The snapshot label may be null, and so may the control
    // for the kinds that find their controls themselves.
    auto add = [&](const char* section, const char* key, Kind kind, QWidget* control,
                   const QString& def, TLabel* snapshot, int readOrder) {
        t.append({QString::fromLatin1(section), QString::fromLatin1(key), kind, control, def,
                  snapshot, readOrder});
    };
    // clang-format off
    add("Folders", "ProjectFiles", Kind::Text, v->edLocationOfProjectFiles, "Projects\\", v->lbLocationOfProjectFiles, rFolders);
    // Rows of this section share one readOrder, so they are read in the order in which they stand
    // here.
    add("Folders", "QuoteFiles", Kind::Text, v->edLocationOfQuoteFiles, "Quotes\\", v->lbLocationOfQuoteFiles, rFolders);
    add("Folders", "TabImageFiles", Kind::Text, v->edLocationOfTabImageFiles, "TabImages\\", v->lbLocationOfTabImageFiles, rFolders);
    add("Folders", "DocumentFilesLocation", Kind::Text, v->edDocumentFilesLocation, "Documents\\", v->lbDocumentFilesLocation, rFolders);

    add("Applications", "PlanImageEditApplication", Kind::Text, v->edPlanImageEditApplication, defaultPlanImageEditApplication(), v->lbPlanImageEditApplication, rApplications);

    add("Components", "ComponentsConfigurationFileName", Kind::Text, v->edComponentConfigurationFilename, here + "Components\\Components.txt", v->lbComponentConfigurationFilename, rComponents);
    add("Components", "ComponentImageFileLocation", Kind::Text, v->edLocationOfComponentImageFiles, here + "Components\\", v->lbLocationOfComponentImageFiles, rComponents);

    add("TabGrid", "Visible", Kind::Bool, v->cbGridVisible, "1", nullptr, rTabGrid);
    add("TabGrid", "RemoveGridForExport", Kind::Bool, v->cbRemoveGridForExport, "1", nullptr, rTabGrid);
    add("TabGrid", "Size", Kind::IntText, v->edGridSize, "16", nullptr, rTabGrid);
    add("TabGrid", "Offset", Kind::IntText, v->edGridOffset, "0", nullptr, rTabGrid);
    // The default is written in the signed form of the file, because it goes through
    // colourFromFile() just like a stored value.
    add("TabGrid", "Colour", Kind::Colour, v->cbGridColour, "-16777194", nullptr, rTabGrid);
    add("TabGrid", "Style", Kind::ItemIndex, v->cbGridStyle, "0", nullptr, rTabGrid);
    add("TabGrid", "SnapGridSize", Kind::IntText, v->edSnapToGridSize, "8", nullptr, rTabGrid);

    add("LineConfiguration", "LineWidth", Kind::Text, lc->edLineWidth, "1", nullptr, rLineConfiguration);
    add("LineConfiguration", "LineColour", Kind::Colour, lc->cbLineColour, "0", nullptr, rLineConfiguration);
    add("LineConfiguration", "LineStyle", Kind::ItemIndex, lc->cbLineStyle, "0", nullptr, rLineConfiguration);
    add("LineConfiguration", "LinePath", Kind::ItemIndex, lc->cbLinePath, "0", nullptr, rLineConfiguration);
    add("LineConfiguration", "TextFontName", Kind::FontItem, lc->cbTextFontName, "Arial", nullptr, rLineConfiguration);
    // A size, but handled as a FontItem: it is looked up by its text "10" in the list, not by
    // index.
    add("LineConfiguration", "TextFontSize", Kind::FontItem, lc->cbTextFontSize, "10", nullptr, rLineConfiguration);
    // Stored with the line settings although the box belongs to the selected components window, so
    // that window must exist too.
    add("LineConfiguration", "LineDrawCloseMode", Kind::ItemIndex, fmSelectedComponents->cbClosureMode, "0", nullptr, rLineConfiguration);

    add("Settings", "ComponentDeleteConfirm", Kind::Bool, v->cbConfirmComponentDelete, "1", v->lbConfirmComponentDelete, rSettings + 0);
    add("Settings", "FilesToRecycleBin", Kind::Bool, v->cbRecycleDeletedFiles, "1", v->lbRecycleDeletedFiles, rSettings + 1);
    add("Settings", "ComponentHints", Kind::Bool, v->cbComponentHints, "1", v->lbComponentHints, rSettings + 2);
    add("Settings", "InclSpecialsInMarkupCalc", Kind::Bool, v->cbIncludeSpecialPricesInMarkupCalcs, "0", v->lbIncludeSpecialPricesInMarkupCalcs, rSettings + 3);
    add("Settings", "SquareCursorOverPlans", Kind::CursorOverPlans, v->rgCursorOverPlans, "1", v->lbSquareCursorOverPlans, rSettings + 4);
    // The offset 19 makes this the last key to be read, even after the GroupUserFolder step,
    // though it is written among the first of its section.
    add("Settings", "SaveOption", Kind::ItemIndex, v->cbSaveOptions, "0", v->lbSaveOptions, rSettings + 19);
    add("Settings", "DefaultProductRange", Kind::DefaultProductRange, ec->lbDefaultProductRange, "", nullptr, rSettings + 6);
    add("Settings", "SupressPricing", Kind::Bool, v->cbSuppressPricing, "0", v->lbSuppressPricing, rSettings + 7);
    add("Settings", "FloatingComponentSuiteSpecs", Kind::FloatingSpecs, m->lbFloatingComponentSuiteSpecs, "130,150,338,675,N,1", nullptr, rSettings + 15);
    // No control is named because nine boxes share this key; exportLetters() supplies them. The
    // default has no S, so the safety certificate box starts out cleared.
    add("Settings", "DefaultExportOptions", Kind::ExportOptions, nullptr, "TLINPCAM", nullptr, rSettings + 8);
    // A NumberText key: a stored text that is no whole number is replaced by "110" when read,
    // while a bad entry in the box at exit stops the writing.
    add("Settings", "PDFExtractResolution", Kind::NumberText, v->edKRXResolution, "110", v->lbKRXResolution, rSettings + 5);
    add("Settings", "AutoSaveInterval", Kind::AutoSaveInterval, v->edAutoSaveTimer, "5", v->lbAutoSaveTimerInterval, rSettings + 11);
    add("Settings", "ChangesToTriggerAutoSave", Kind::AutoSaveTrigger, v->edAutoSaveActivityMeasure, "100", v->lbAutoSaveActivityMeasure, rSettings + 12);
    add("Settings", "ComponentImageManagement", Kind::IconManagement, v->rgComponentIconManagement, "User", v->lbComponentIconManagement, rSettings + 16);
    add("Settings", "LegendSortOption", Kind::LegendSort, v->rgLegendSortOption, "Description", v->lbLegendSortOption, rSettings + 17);
    // A step, not a key: the name is empty, nothing is read from the file for it and
    // writeSettings() leaves it out. Its offset must keep it behind the company details.
    add("Settings", "", Kind::GroupUserFolder, nullptr, "", nullptr, rSettings + 18);
    add("Settings", "DefaultAdditionalItemsShow", Kind::ItemIndex, m->rgDefaultForShow, "0", nullptr, rSettings + 13);
    add("Settings", "DefaultAdditionalItemsValue", Kind::ItemIndex, m->rgDefaultForValue, "0", nullptr, rSettings + 14);
    add("Settings", "PriceinComponentList", Kind::ItemIndex, m->rgPriceInCompList, "0", nullptr, rSettings + 9);
    add("Settings", "ExtendinComponentList", Kind::Bool, m->cbExtendedinCompList, "0", nullptr, rSettings + 10);

    // Gives the keys ColourPatch1 to ColourPatch9; colourPatch() is asked for the same numbers,
    // counted from 1.
    for (int i = 1; i <= 9; ++i)
        t.append({"IconDesignerColours", QString("ColourPatch%1").arg(i), Kind::PatchColour, ec->colourPatch(i), "16777215", nullptr, rIconDesignerColours});

    add("DocumentFiles", "StripLogoFileName", Kind::Text, v->edStripLogoFileFilename, "Documents\\Company Strip Logo.jpg", v->lbStripLogoFileFilename, rDocumentFiles);
    add("DocumentFiles", "BlockLogoFileName", Kind::Text, v->edBlockLogoFileFilename, "Documents\\Company Block Logo.jpg", v->lbBlockLogoFileFilename, rDocumentFiles);
    add("DocumentFiles", "DefaultNotesFileName", Kind::Text, v->edDefaultNotesFilespec, "Documents\\Default Notes.txt", v->lbDefaultNotesFilespec, rDocumentFiles);
    add("DocumentFiles", "TermsAndConditionsFileName", Kind::Text, v->edTermsAndConditionsFilespec, "Documents\\Terms and Conditions.txt", v->lbTermsAndConditionsFilespec, rDocumentFiles);
    add("DocumentFiles", "AcceptanceSheetTextFileName", Kind::Text, v->edAcceptanceTextFilespec, "Documents\\Acceptance Sheet Text.txt", v->lbAcceptanceTextFilespec, rDocumentFiles);
    add("DocumentFiles", "CertificateTextFilespec", Kind::Text, v->edCertificateTextFilespec, "Documents\\Certificate Text.txt", v->lbCertificateTextFilespec, rDocumentFiles);
    add("DocumentFiles", "CertificateLogoFileName", Kind::Text, v->edCertificateLogo, "Documents\\Certificate Logo.jpg", v->lbCertificateLogo, rDocumentFiles);
    add("DocumentFiles", "CoCSignatureFileName", Kind::Text, v->edCoCSignature, "", v->lbCoCSignature, rDocumentFiles);

    add("CompanyDetails", "CompanyName", Kind::Text, v->edCompanyName, "", nullptr, rCompanyDetails);
    add("CompanyDetails", "GSTNumber", Kind::Text, v->edGSTNumber, "", nullptr, rCompanyDetails);
    add("CompanyDetails", "CompanyDescription", Kind::Text, v->edCompanyDescription, "", nullptr, rCompanyDetails);
    add("CompanyDetails", "WebSite", Kind::Text, v->edWebSite, "", nullptr, rCompanyDetails);
    add("CompanyDetails", "EmailAddress", Kind::Text, v->edEmailAddress, "", nullptr, rCompanyDetails);
    // Also used by the GroupUserFolder step, so this row must keep a lower readOrder than that
    // one.
    add("CompanyDetails", "ContactPerson", Kind::Text, v->edContactPerson, "", nullptr, rCompanyDetails);
    add("CompanyDetails", "PhoneNumber", Kind::Text, v->edPhoneNumber, "", nullptr, rCompanyDetails);
    add("CompanyDetails", "MobilePhoneNumber", Kind::Text, v->edMobilePhone, "", nullptr, rCompanyDetails);
    add("CompanyDetails", "PostalAddress1", Kind::Text, v->edPostalAddress1, "", nullptr, rCompanyDetails);
    add("CompanyDetails", "PostalAddress2", Kind::Text, v->edPostalAddress2, "", nullptr, rCompanyDetails);
    add("CompanyDetails", "PostalAddress3", Kind::Text, v->edPostalAddress3, "", nullptr, rCompanyDetails);
    add("CompanyDetails", "BankAccountDetails", Kind::Text, v->edBankAccount, "", nullptr, rCompanyDetails);
    add("CompanyDetails", "QuoteValidityTime", Kind::Text, v->edQuoteValidity1, "", nullptr, rCompanyDetails);
    add("CompanyDetails", "QuoteValidityTime2", Kind::Text, v->edQuoteValidity2, "", nullptr, rCompanyDetails);
    add("CompanyDetails", "QuoteValidityTime3", Kind::Text, v->edQuoteValidity3, "", nullptr, rCompanyDetails);
    add("CompanyDetails", "PaymentTerms", Kind::Text, v->edPaymentTerms1, "", nullptr, rCompanyDetails);
    add("CompanyDetails", "PaymentTerms2", Kind::Text, v->edPaymentTerms2, "", nullptr, rCompanyDetails);
    add("CompanyDetails", "PaymentTerms3", Kind::Text, v->edPaymentTerms3, "", nullptr, rCompanyDetails);
    add("CompanyDetails", "GSTRate", Kind::Text, v->edGSTRate, "0.00", nullptr, rCompanyDetails);
    add("CompanyDetails", "TaxLabel", Kind::Text, v->edTaxLabel, "GST", nullptr, rCompanyDetails);
    add("CompanyDetails", "CompanyIDLabel", Kind::Text, v->edCompanyIDLabel, "GST Number", nullptr, rCompanyDetails);
    add("CompanyDetails", "ExemptTime", Kind::Bool, v->cbExemptTimeFromTaxCalc, "0", nullptr, rCompanyDetails);
    add("CompanyDetails", "ExemptAdditionalItems", Kind::Bool, v->cbExemptAdditionalItems, "0", nullptr, rCompanyDetails);
    add("CompanyDetails", "ExemptAdditionalItemsText", Kind::Text, v->edExemptByDesignatedText, "", nullptr, rCompanyDetails);

    add("PlanTitleSettings", "LeftHandLogoFileFilename", Kind::Text, v->edLeftHandLogoFileFilename, "", v->lbLeftHandLogoFileFilename, rPlanTitleSettings + 1);
    add("PlanTitleSettings", "RightHandLogoFileFilename", Kind::Text, v->edRightHandLogoFileFilename, "", v->lbRightHandLogoFileFilename, rPlanTitleSettings + 2);
    // Two check boxes share this key, so no control is named; readKey() and valueOf() go to the
    // boxes directly.
    add("PlanTitleSettings", "ActiveLogos", Kind::ActiveLogos, nullptr, "", v->lbActiveLogos, rPlanTitleSettings + 3);
    add("PlanTitleSettings", "WatermarkFileFilename", Kind::Text, v->edWatermarkFilespec, "", v->lbWatermarkFileFilename, rPlanTitleSettings + 4);
    add("PlanTitleSettings", "WatermarkActive", Kind::WatermarkActive, v->cbWastermarkActive, "", v->lbWatermarkActive, rPlanTitleSettings + 5);
    add("PlanTitleSettings", "TitleBlockHeight", Kind::Text, v->edTitleBlockHeight, "20", v->lbTitleBlockHeight, rPlanTitleSettings + 6);
    // The offset 0 has it read first in its section, ahead of the logos and the title items,
    // although it stands further down here.
    add("PlanTitleSettings", "PlanLayoutOption", Kind::PlanLayout, v->rgPlanLayoutOption, "1", nullptr, rPlanTitleSettings + 0);
    // Stands for all title items at once. They are read last in the section, and on writing their
    // entries go in at this place, between the layout and the font keys.
    add("PlanTitleSettings", "", Kind::TitleItems, nullptr, "", nullptr, rPlanTitleSettings + 9);
    // This row and the next write what the two font boxes hold but are never read back. The size
    // is stored as its index in the list, unlike the TextFontSize of LineConfiguration, which is
    // stored as text.
    add("PlanTitleSettings", "TextFontName", Kind::WrittenText, v->cbTextFontName, "", nullptr, neverRead);
    add("PlanTitleSettings", "TextFontSize", Kind::WrittenIndex, v->cbTextFontSize, "", nullptr, neverRead);
    add("PlanTitleSettings", "TitleLineWidth", Kind::Text, v->edLineWidth, "1", v->lbTitleBorderLineWidth, rPlanTitleSettings + 7);
    add("PlanTitleSettings", "TitleLineColour", Kind::Colour, v->cbLineColour, "0", v->lbTitleBorderLineColour, rPlanTitleSettings + 8);
    // clang-format on
    return t;
}

QString defaultPlanImageEditApplication() {
    // A Linux program that opens the picture with the desktop's own image editor or viewer.
    return QStringLiteral("xdg-open");
}

void readSettings(const IniFile& ini) {
    QVector<Key> keys = keyTable();
    // The sort must be stable: many rows share a readOrder, such as all four folders with 100, and
    // std::sort could change their order among themselves.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.readOrder < b.readOrder; });
    for (const Key& k : keys)
        if (k.readOrder != neverRead)
            readKey(ini, k);
}

// Refused means that a box held no number and the file was not touched; NotWritten means that the
// replacing itself failed. In both cases the user has already been told.
WriteResult writeSettings(const QString& file) {
    // Every value first: a box that holds no number stops the writing before the file is touched.
    QVector<Entry> entries;
    // Uses the table in its own order, without the sorting that readSettings() does, since values
    // taken from controls do not depend on one another.
    for (const Key& k : keyTable()) {
        Value value;
        if (!valueOf(k, value))
            return WriteResult::Refused;
        // These two kinds are tested before the type of the value: valueOf() leaves them an empty
        // text, which would otherwise be written under an empty key name.
        if (k.kind == Kind::TitleItems)
            appendTitleItems(entries);
        else if (k.kind == Kind::GroupUserFolder)
            continue;
        else if (value.type == Value::Str)
            entries.append({k.section, k.key, value.text});
        else
            entries.append({k.section, k.key, QString::number(value.number)});
    }

    // The keys are placed by the profile rules in the file's lines in memory; the settings file is
    // then replaced once, so on disk it is always the old file or the new one whole.
    IniFile ini(file);
    // Must come before the first WriteString(), so that the changes gather in memory until
    // commit() and a failure leaves no half-written set of keys.
    ini.holdWrites();
    for (const Entry& e : entries)
        ini.WriteString(e.section, e.key, e.value);
    // The file's path is always in the message; the reason is added below it when the profile
    // class gives one.
    if (!ini.commit()) {
        QString text = QStringLiteral("Unable to write to ") + nativePath(file);
        if (!ini.errorReason().isEmpty())
            text += QStringLiteral("\n\n") + ini.errorReason();
        Dialogs::message(MsgKind::Error, text);
        return WriteResult::NotWritten;
    }
    return WriteResult::Written;
}

} // namespace settings

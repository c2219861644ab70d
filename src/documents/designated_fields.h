// The designated text fields of document designs: "#Name" stands for the current text of one
// company, client, project or certificate control, "##Name" for the lines of a memo. One table of
// names and accessors serves the design editor's list and drawing and the design preview.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class TfmMainForm;
class VirtualTable;

// Where a field's control is: the settings window ("System Data") or the main window.
enum class DesignatedWindow { Settings, Main };

struct DesignatedTextField {
    const char* name; // "#ClientName"
    DesignatedWindow window;
    QString (*text)(const TfmMainForm&);
};

struct DesignatedMemoField {
    const char* name; // "##ProjectNotes"
    int rowLimit;     // 0: every line
    QStringList (*lines)(const TfmMainForm&);
};

// In the order the design editor lists them.
const QVector<DesignatedTextField>& designatedTextFields();
const QVector<DesignatedMemoField>& designatedMemoFields();

// The entries of the design editor's text box, headings and blank entries included.
QStringList designatedTextFieldOptions();

// "Text  Mode": index 0 resolves the names, index 1 shows the names themselves.
enum class DesignatedTextMode { ProjectData = 0, FieldName = 1 };

// The text to draw for a TEXT item that does not begin with "##": the control's current text for
// a one-line name in mode ProjectData, the text itself otherwise (names match exactly).
QString FieldText(const QString& text, DesignatedTextMode mode, const TfmMainForm& main);

// The rows of a "##" block: for a multi-line name, its memo's lines (at most the name's limit, at
// least one row) in mode ProjectData, or the name on each row in mode FieldName ("##ProjectNotes"
// one row). Any other text gives no rows.
QStringList MemoText(const QString& text, DesignatedTextMode mode, const TfmMainForm& main);

// The same over the program's main window, for the design editor and the document windows.
QString FieldText(const QString& text, DesignatedTextMode mode);
QStringList MemoText(const QString& text, DesignatedTextMode mode);

// The design editor's table of block rows (one field MemoString, string 256), filled afresh.
void defineMemoStringsFields(VirtualTable& t);
void fillMemoStrings(VirtualTable& memoStrings, const QStringList& rows);

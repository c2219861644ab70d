// Binds a line edit to one field of a table's current row, as a data-aware edit: it shows the
// row's value, the first key typed puts the row into edit state, and the typed text is written to
// the field when the owner commits it (before posting the row). Money fields show and read money
// as users see it ("$1,250.50").
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLineEdit;
class VirtualTable;

class FieldEditLink : public QObject {
    Q_OBJECT
public:
    FieldEditLink(QLineEdit* edit, VirtualTable* table, const QString& fieldName);

    // The text shown for the current row's value ("" for no row or a null value).
    QString shownText() const;
    // True while the edit holds text typed since the row was last shown.
    bool modified() const { return modified_; }
    // Reads the typed text as a value of the field; false (and the field unchanged) when it is
    // not one. An empty text clears the field.
    bool readTypedValue(QVariant& value) const;
    // Writes the typed text to the field of the row being edited. False when the text is not a
    // value of the field's type; the field keeps its value and the text stays for correcting.
    bool commit();
    // Puts text into the edit as if the user had typed it.
    void setTypedText(const QString& text);
    // Shows the current row's value again and forgets what was typed.
    void refresh();

private:
    void typed();

    QLineEdit* edit_;
    QPointer<VirtualTable> table_;
    QString field_;
    bool modified_ = false;
    bool showing_ = false;
};

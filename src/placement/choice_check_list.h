// The owner-drawn check list of the plan choices (the plan replication window and the import
// from another project): a disabled heading per category, then its choices. A component choice's
// text is its type number and it shows the type's description with its symbol; a line kind
// choice's text is its key, shown with the line-end picture.
#pragma once

#include <QString>
#include <QStringList>

class QListWidget;
class QListWidgetItem;
class QWidget;

// Every item is 27 pixels high.
inline constexpr int ChoiceItemHeight = 27;

// The list, named, with its drawing; a click anywhere on a choice ticks or unticks it.
QListWidget* makeChoiceCheckList(const QString& name, QWidget* parent);
// A heading: drawn "* category *", it can be neither ticked nor changed by the select-all.
void addChoiceHeading(QListWidget* list, const QString& category);
// A choice with its text and the caption it is drawn with.
QListWidgetItem* addChoice(QListWidget* list, const QString& text, const QString& caption,
                           bool checked);
// Every choice (not the headings) ticked or unticked.
void setEveryChoice(QListWidget* list, bool checked);
// The texts of the ticked choices, in list order.
QStringList tickedChoices(const QListWidget* list);
// Whether a choice's text is a component type number (and which).
bool isTypeChoice(const QString& text, int* type = nullptr);

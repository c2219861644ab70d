// The comma-separated lines of a data export: the title row and one line per row of the source
// table, built from a profile's items. A value is quoted (RFC 4180) only when it holds a comma, a
// double quote or a line break, so it stays one column in any spreadsheet; every other value is
// written as it is.
#pragma once

#include "platform/table/table_field.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class VirtualTable;

QString csvValue(const QString& value);

// The column titles of the items, each repeated as often as its item fills columns.
QString exportTitleRow(const QStringList& items);

// What an item adds to each data line.
struct ExportColumn {
    bool isText = false;
    QString text;       // a text field's (quoted) text
    int count = 0;      // how often a text field repeats
    TableField field;   // a data field's table field; absent when the table lacks it
    bool named = false; // false: the title names no field of the source, and adds nothing
};
QVector<ExportColumn> exportColumns(int source, const QStringList& items,
                                    const VirtualTable& table);

// The line of the row at position (0-based, in the table's current order): values joined by
// commas, numbers in their shortest form, an empty field as nothing.
QString exportDataLine(const VirtualTable& table, int position,
                       const QVector<ExportColumn>& columns);
void appendExportDataLine(QString& line, const VirtualTable& table, int position,
                          const QVector<ExportColumn>& columns);

// Whether the row at position is exported: the component suite lists only types shown on the
// list, the cost item totals only rows with a description.
bool exportsRow(int source, const VirtualTable& table, int position);

// The title row (when asked for) and the data lines of the source's table, walked in the
// source's order; the table's index is put back afterwards and its current row is not moved.
// Each line is handed to take as it is built (the same buffer every time).
void forEachExportLine(int source, const QStringList& items, VirtualTable& table, bool titleRow,
                       const std::function<void(const QString&)>& take);
QStringList exportLines(int source, const QStringList& items, VirtualTable& table, bool titleRow);

// The same lines as the file's bytes, in the program's text codec, each line ended by CR LF.
struct ExportFile {
    QByteArray bytes;
    int lines = 0;
};
ExportFile exportFile(int source, const QStringList& items, VirtualTable& table, bool titleRow);

// The cost item totals: one row per bill-of-materials row (ItemType "C"), then one per priced
// component without a bill of materials (ItemType "P").
void defineProjectItemsFields(VirtualTable& items);
void fillProjectItems(VirtualTable& items, const VirtualTable& projectBOM,
                      const VirtualTable& strayComponents);

// A source project for the import tests: two plans, the second with components of known and
// unknown types, labels and lines of every sort the import tells apart.
#pragma once

#include "platform/table/virtual_table.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace import_source {

inline QString lineEnd(int tag, int other, int kind, const QString& link, int width = 1,
                       int style = 0, int plan = 2, const QString& caption = "Ground") {
    return QString("PLACEDLINE,%1,%2,%3,%4,10,20,%5,255,%6,%7,,Arial,10,%8,,0,0,0,")
        .arg(plan)
        .arg(caption)
        .arg(tag)
        .arg(other)
        .arg(width)
        .arg(style)
        .arg(kind)
        .arg(link);
}

// Plan 2 "Ground": sockets 3, 4 and 11 (type 5, one stored under another description), switch 6
// (type 7), labels 8 (on the switch) and 9 (on socket 3), a type 99 the suite lacks; lines
// socket-socket, socket-switch, socket-free point, free-free of width 2 (ticked below), a free
// curve, two label lines and a measurement. Plan 1 has a socket and a line of its own.
inline QStringList planRecords() {
    return {
        "PLAN,1,Upper,,100,100,0,0,0,,1,,0,0,0,0,0,0,,0,9,",
        "PLAN,2,Ground,g.png,400,300,3,4,0,,2,100,1,2,390,290,300,10,USER,2.5,11,",
        "COMPONENT,1,Upper,1,5,Socket,10,10,0.00,0.00,,0,0,",
        "COMPONENT,2,Ground,3,5,Socket,100,100,12.5,0.00,north,0,0,",
        "COMPONENT,2,Ground,4,5,Socket,200,100,0.00,0.00,,90,0,",
        "COMPONENT,2,Ground,6,7,Switch,300,100,0.00,0.00,,0,0,",
        "COMPONENT,2,Ground,8,903,Label,320,80,0.00,0.00,,0,0,",
        "COMPONENT,2,Ground,9,903,Label,120,80,0.00,0.00,,0,0,",
        "COMPONENT,2,Ground,10,99,Mystery,1,1,0.00,0.00,,0,0,",
        "COMPONENT,2,Ground,11,5,Old Socket,50,50,0.00,0.00,,0,0,",
        lineEnd(1000100, 1000101, 2, "Comp3"),
        lineEnd(1000101, 1000100, 2, "Comp4"),
        lineEnd(1000102, 1000103, 2, "Comp4"),
        lineEnd(1000103, 1000102, 2, "Comp6"),
        lineEnd(1000104, 1000105, 10, "Comp3"),
        lineEnd(1000105, 1000104, 10, ""),
        lineEnd(1000106, 1000107, 2, "", 2),
        lineEnd(1000107, 1000106, 3, "", 2),
        lineEnd(1000108, 1000109, 7, ""),
        lineEnd(1000109, 1000108, 7, ""),
        lineEnd(1000110, 1000111, 11, "Comp3"),
        lineEnd(1000111, 1000110, 11, "Comp9"),
        "LINEMEMOTEXT",
        "Socket 3",
        "ENDLINEMEMOTEXT",
        lineEnd(1000112, 1000113, 11, "Comp6"),
        lineEnd(1000113, 1000112, 11, "Comp8"),
        "LINEMEMOTEXT",
        "Switch",
        "ENDLINEMEMOTEXT",
        lineEnd(1000114, 1000115, 12, ""),
        lineEnd(1000115, 1000114, 12, ""),
        lineEnd(1000116, 1000117, 2, "Comp1", 1, 0, 1, "Upper"),
        lineEnd(1000117, 1000116, 2, "", 1, 0, 1, "Upper"),
    };
}

// The component number cross-reference an import fills, row by row: source number, new number
// and type.
inline QList<QList<int>> componentNumberRows(VirtualTable& xref) {
    QList<QList<int>> numbers;
    for (xref.first(); !xref.isEmpty() && !xref.eof(); xref.next())
        numbers << QList<int>{xref.asInteger("SourceNumber"), xref.asInteger("NewImportNumber"),
                              xref.asInteger("ComponentTypeID")};
    return numbers;
}

// The cross-reference of planRecords()' components imported with new numbers from 40 on.
inline const QList<QList<int>> ImportedComponentNumbers = {
    {3, 40, 5}, {4, 41, 5}, {8, 42, 903}, {9, 43, 903}, {11, 44, 5}};

} // namespace import_source

// The benchmark project: ten plans of 3000 x 2000 with the given numbers of placed components and
// line ends spread over them, as the lines of a project file.
#pragma once

#include <QString>
#include <QStringList>

inline QStringList largeProject(int components, int lineEnds) {
    QStringList lines = {"PROJECT,1.2,Last Saved : 2024-03-05 14-07-09,Q-1,N", "DESCOFWORK",
                         "Large job", "ENDDESCOFWORK"};
    const int plans = 10;
    for (int plan = 1; plan <= plans; ++plan)
        lines << QString("PLAN,%1,Plan %1,plan%1.jpg,3000,2000,0,0,0,0,1,100,0,0,2900,1900,2700,"
                         "10,,2.75,9,")
                     .arg(plan);
    for (int tag = 1; tag <= components; ++tag)
        lines << QString("COMPONENT,%1,Plan %1,%2,1001,Downlight,%3,%4,45.5,0.00,,0,0,TPS2.5")
                     .arg(tag % plans + 1)
                     .arg(tag)
                     .arg(tag % 2900)
                     .arg(tag % 1900);
    for (int i = 0; i < lineEnds; ++i) {
        const int tag = 1000000 + i;
        lines << QString("PLACEDLINE,%1,Plan %1,%2,%3,%4,%5,2,255,0,2,,Arial,10,Comp%6,Path %7,%8,"
                         "0.5,12.25,TPS2.5")
                     .arg(i / 2 % plans + 1)
                     .arg(tag)
                     .arg(tag ^ 1)
                     .arg(i % 2900)
                     .arg(i % 1900)
                     .arg(i / 2 % components + 1)
                     .arg(i / 20)
                     .arg(i % 20);
    }
    lines << "ADDITIONAL ITEMS TITLE,Additional Items"
          << "ADDITIONAL ITEMS TEXT,"
          << "PROJECTNOTES"
          << "Notes"
          << ""
          << "PROJECTNOTEURLS";
    return lines;
}

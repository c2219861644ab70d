// The benchmark project: ten plans (or as many as given) of 3000 x 2000 with the given numbers of
// placed components and line ends spread over them, as the lines of a project file.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>
#include <QStringList>

inline QStringList largeProject(int components, int lineEnds, int plans = 10) {
    QStringList lines = {"PROJECT,1.2,Last Saved : 2024-03-05 14-07-09,Q-1,N", "DESCOFWORK",
                         "Large job", "ENDDESCOFWORK"};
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

// The size of the benchmark project's plan pictures.
inline constexpr QSize LargeProjectPictureSize(3000, 2000);

// A drawing-like plan picture with walls for plan (from 1), saved as plans are: on white paper,
// or for every other plan on the off-white of a scan, whose corner colour the page makes
// transparent.
inline void writeLargeProjectPicture(const QString& file, int plan) {
    QImage picture(LargeProjectPictureSize, QImage::Format_RGB32);
    picture.fill(plan % 2 ? QColor(Qt::white) : QColor(236, 234, 228));
    QPainter p(&picture);
    p.setPen(QPen(Qt::darkGray, 3));
    for (int x = plan * 7; x < picture.width(); x += 97)
        p.drawLine(x, 0, x, picture.height() - 1);
    for (int y = plan * 5; y < picture.height(); y += 89)
        p.drawLine(0, y, picture.width() - 1, y);
    p.end();
    picture.save(file, "JPG", 85);
}

// The pictures plan1.jpg ... plan10.jpg the benchmark project names, in folder.
inline void writeLargeProjectPictures(const QString& folder, int plans = 10) {
    for (int plan = 1; plan <= plans; ++plan)
        writeLargeProjectPicture(folder + QString("/plan%1.jpg").arg(plan), plan);
}

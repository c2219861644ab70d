// Pictures for report views, read from files at run time. A file that cannot be read gives an
// empty picture and its reason; the report goes on without it.
#pragma once

#include <QImage>
#include <QString>

struct ReportPicture {
    QImage image;  // null when the file could not be read
    QString error; // why, when it could not
};

// path in stored ("\") or native form. Large pictures (a plan at 300 dpi) are allowed: Qt's
// default reading limit is raised for this.
ReportPicture loadReportPicture(const QString& path);

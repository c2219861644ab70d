// Saves a picture of a window when QV_SCREENSHOT_DIR names a folder, for people to look at.
#pragma once

#include <QDir>
#include <QString>
#include <QWidget>

inline void screenshotOnRequest(QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("QV_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        window->grab().save(QDir(folder).filePath(name + ".png"));
}

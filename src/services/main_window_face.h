// The main window as the windows and units see it that need neither its controls nor its
// operations: the project's data it holds, its place on the screen and how the program was
// started. Each gives an empty value while the window does not exist.
#pragma once

#include <QRect>
#include <QString>

class QWidget;
struct ProjectData;

bool mainWindowExists();
// The project's data, null while the main window does not exist.
ProjectData* projectData();
QString systemName(); // the program's name as the window captions show it
// Started with a parameter (a group user's name): the group's shared files are used.
bool groupUser();
QRect mainWindowFrame(); // the window's frame geometry on the screen
QSize mainWindowSize();  // the window's size without its frame

// The floating toolbar (a copy of the main toolbar's buttons in a window of its own), null while
// it does not exist; and its copy of the main toolbar's control of that name, null when it has
// none.
QWidget* floatingToolbar();
QWidget* floatingToolbarCopy(const QString& controlName);

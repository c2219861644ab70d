// The program's icon: the window icon of every window and the picture of its menu entry, drawn
// in one place so the two never differ.
#pragma once

#include <QIcon>
#include <QImage>

// The icon at size x size pixels: a yellow flash on the blue of the program's logo. Drawn without
// text, so the installer draws it too, with no fonts and no window system.
QImage programIcon(int size);

// The icon at the sizes window managers and task bars ask for, for QApplication::setWindowIcon.
QIcon programWindowIcon();

// Stored colours (0x00BBGGRR and the system colours 0xFF0000nn) to and from QColor.
#include "common/colours.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// The palette entry standing in for each system colour index, by the role the colour plays.
QColor systemColor(int index) {
    const QPalette palette = QGuiApplication::palette();
    auto role = [&palette](QPalette::ColorRole r) { return palette.color(QPalette::Active, r); };
    switch (index) {
    case 0:
        return role(QPalette::Midlight); // scroll bar
    case 1:
        return role(QPalette::Dark); // desktop
    case 2:
        return role(QPalette::Highlight); // active caption
    case 3:
        return role(QPalette::Mid); // inactive caption
    case 4:
        return role(QPalette::Window); // menu
    case 5:
        return role(QPalette::Base); // window (edit background)
    case 6:
        return role(QPalette::WindowText); // window frame
    case 7:
        return role(QPalette::WindowText); // menu text
    case 8:
        return role(QPalette::Text); // window text
    case 9:
        return role(QPalette::HighlightedText); // caption text
    case 10:
        return role(QPalette::Button); // active border
    case 11:
        return role(QPalette::Button); // inactive border
    case 12:
        return role(QPalette::Dark); // application workspace
    case 13:
        return role(QPalette::Highlight); // highlight
    case 14:
        return role(QPalette::HighlightedText); // highlight text
    case 15:
        return role(QPalette::Button); // button face
    case 16:
        return role(QPalette::Dark); // button shadow
    case 17:
        return palette.color(QPalette::Disabled, QPalette::Text); // grey text
    case 18:
        return role(QPalette::ButtonText); // button text
    case 19:
        return role(QPalette::WindowText); // inactive caption text
    case 20:
        return role(QPalette::Light); // button highlight
    case 21:
        return role(QPalette::Shadow); // 3D dark shadow
    case 22:
        return role(QPalette::Midlight); // 3D light
    case 23:
        return role(QPalette::ToolTipText);
    case 24:
        return role(QPalette::ToolTipBase);
    case 26:
        return role(QPalette::Link); // hot-tracked item
    case 27:
        return role(QPalette::Highlight); // gradient of the active caption
    case 28:
        return role(QPalette::Mid); // gradient of the inactive caption
    case 29:
        return role(QPalette::Highlight); // menu highlight
    case 30:
        return role(QPalette::Window); // menu bar
    default:
        return QColor(0, 0, 0); // unknown indices read as black
    }
}

} // namespace

bool isSystemColor(qint64 stored) {
    // Files hold the value as a signed 32-bit number too (-16777201 for button face).
    return (quint32(stored) & 0xFF000000u) == 0xFF000000u;
}

QColor colorFromStored(qint64 stored) {
    if (isSystemColor(stored))
        return systemColor(int(stored & 0xFF));
    return QColor(int(stored & 0xFF), int((stored >> 8) & 0xFF), int((stored >> 16) & 0xFF));
}

qint64 storedFromColor(const QColor& color) {
    if (!color.isValid())
        return StoredColor::Black;
    const QColor rgb = color.toRgb();
    return qint64(rgb.red()) | (qint64(rgb.green()) << 8) | (qint64(rgb.blue()) << 16);
}

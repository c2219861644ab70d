// The pixel rules of the icon designer: glyph sizes, the enlarged design space and the cell under
// a point, rotating, flipping and filling a glyph, reading a glyph file, and the names a glyph is
// saved under. Plain functions over QImage and text, so that the rules are checked with no window.
#pragma once

#include "platform/table/virtual_table.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

// The design space is square, this many pixels a side, whatever the glyph's size.
inline constexpr int IconDesignSpaceSize = 400;

// The two glyph sizes: "Standard 16 x 16" (item 0) and "Large 25 x 25" (item 1).
int iconSizeForItem(int itemIndex);
int iconItemForSize(int size);
bool isIconSize(QSize size);

// Pixels of the design space a side per glyph pixel: 25 for 16 x 16 glyphs, 16 for 25 x 25.
int iconCellSize(int iconSize);

// The glyph pixel under a point of the design space. A point outside it (the mouse held down and
// dragged past an edge) gives the nearest pixel on that edge.
QPoint iconPixelAt(QPoint designPoint, int iconSize);

// A glyph of size x size pixels in one colour.
QImage filledIcon(int size, const QColor& colour);

// The design space for a glyph: every glyph pixel drawn as a square cell of its colour.
QImage designSpaceImage(const QImage& icon);

enum class IconTransform { Rotate90, FlipHorizontal, FlipVertical };

// The glyph turned clockwise by a quarter or mirrored; with n = size - 1, pixel (x, y) goes to
// (n - y, x), (n - x, y) or (x, n - y).
QImage transformedIcon(const QImage& icon, IconTransform transform);

// A glyph file read for the designer.
struct IconFileRead {
    enum class Status { Read, Missing, WrongSize } status = Status::Missing;
    QImage icon; // 32-bit RGB, 16 x 16 or 25 x 25, when read
};
// Reads the glyph file at path (stored form); a picture that does not load counts as one of the
// wrong size.
IconFileRead readIconFile(const QString& path);

// The save name a glyph file proposes: its file name without the folder and without everything
// from its first "." ("Arrow.old.bmp" gives "Arrow").
QString iconSaveNameOfFile(const QString& path);

// The typed save name trimmed and without every ".".
QString trimmedIconSaveName(const QString& typed);

// The name a design is saved under when the system manages the images: the typed name, or when
// that is empty the component's description, each without "." and cleaned of the characters a
// file name may not hold, so the file always lands in the image folder. Empty when both are.
QString systemIconSaveName(const QString& typed, const QString& description);

// Whether the glyph file oldGlyph may be removed when the current component type takes newGlyph
// instead: a real file (not empty, not the default image), not the new file under another case,
// and used by no other row of components.
bool oldGlyphRemovable(const VirtualTable& components, const QString& oldGlyph,
                       const QString& newGlyph);

// The descriptions of the component types other than the current row whose symbol is
// glyphImageFile (file names match without regard to case), in table order. The cursor does not
// move.
QStringList otherTypesWithSymbol(const VirtualTable& components, const QString& glyphImageFile);

// The question asked before a save writes over the existing glyph file name + ".bmp"; when other
// types show that picture, it first names them.
QString iconOverwriteQuestion(const QString& name, const QStringList& otherTypes);

// The room a read-only text box needs to show its lines whole in its font, so boxes of fixed texts
// grow with the desktop's font instead of scrolling.
#pragma once

class QPlainTextEdit;

// The width that shows the box's widest line without wrapping it.
int wholeTextWidth(const QPlainTextEdit* box);

// The height that shows every line, wrapped at the box's present width or at the width given.
int wholeTextHeight(const QPlainTextEdit* box, int width = -1);

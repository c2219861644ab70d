// Labels that name the box beside them: each becomes that box's buddy, so a screen reader reads
// the label as the box's name and the label's shortcut letter, where it has one, reaches it.
#pragma once

class QWidget;

// Pairs every label of window that has no buddy yet with the box it stands before: the field of
// its form row, the next control of its row or column, or (placed by hand) the box right of it
// on its line or just below it. Labels whose text holds "&" are left alone: as a buddy's label
// it would turn into a shortcut letter. Safe to call again; pairs made stay.
void pairLabelsWithBoxes(QWidget* window);

// Names the panes of window that no label names: a scroll area that holds controls takes the
// window's title, and a read-only text the first line it shows. Names given stay.
void nameUnlabelledPanes(QWidget* window);

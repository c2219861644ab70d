// The default project notes file: note lines, the marker line, then the link lines.
#pragma once

#include "common/text_file.h"

#include <QStringList>

inline constexpr const char* DefaultNotesMarkerLine = "~URLS~   Do not alter this line";

QStringList defaultNotesFileLines(const QStringList& notes, const QStringList& links);

// Splits the file's lines at the first line beginning "~URLS~" (the marker goes to neither).
void splitDefaultNotesFile(const TextLineView& lines, QStringList& notes, QStringList& links);

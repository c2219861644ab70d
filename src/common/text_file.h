// Text files as the program stores them: Windows-1252 bytes with CR LF line ends (LF accepted on
// read). Every file the program writes whole goes through writeTextFileAtomically.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

QByteArray toWindows1252(const QString& text);
QString fromWindows1252(const QByteArray& bytes);

// The lines of a text file's bytes: each ends at LF, one CR before it is dropped, and a missing
// final line end is fine. Any other CR stays inside its line.
QStringList textLinesOf(const QByteArray& bytes);

// Reads the lines of a text file (path in stored "\" or native form). Returns false when the file
// cannot be opened; a missing final line end is fine.
bool readTextLines(const QString& path, QStringList& lines);

// Writes lines (each followed by CR LF) to a temporary file beside the target, checks every write
// and the final flush, then renames it over the target. On failure the previous file is left as it
// was, the temporary file is removed, and error (if given) receives the reason.
bool writeTextFileAtomically(const QString& path, const QStringList& lines,
                             QString* error = nullptr);
// The same for a text that already holds its lines, each with its CR LF: encoded once, written
// in one piece.
bool writeTextAtomically(const QString& path, const QString& text, QString* error = nullptr);

// A test seam: when set, the atomic writer treats its output as failing once this many bytes have
// been written (as on a full disk). Negative switches it off.
void setWriteFailureAfterBytesForTesting(qint64 bytes);

// Appends lines, each with CR LF, to a file (creating it). Returns false on any failed write.
bool appendTextLines(const QString& path, const QStringList& lines);

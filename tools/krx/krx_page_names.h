// How the PDF-to-image program names the page files it writes, shared by the program and by the
// code that reads its results, so the two can never disagree.
#pragma once

#include <QString>

namespace krx {

// The file name without folder; both "\" and "/" separate folders.
QString fileNameOnly(const QString& path);

// The stem of the files of a run over all pages: the PDF file's name up to the first ".pdf",
// case ignored (the whole name when it holds none).
QString allPagesStem(const QString& pdfFile);
// The stem of the one file of a single-page run: the PDF file's name without its last four
// characters.
QString onePageStem(const QString& pdfFile);

// "<stem><page>.jpg" for page 1, 2, ... without padding.
QString allPagesFileName(const QString& pdfFile, int page);
// "<stem>.jpg".
QString onePageFileName(const QString& pdfFile);

// The page number in a page file's name: the text between stem and the first ".JPG" (case
// ignored); -1 when that text is not a whole number.
int pageNumberOfFile(const QString& fileName, const QString& stem);

} // namespace krx

/*
 * Builds the names of the JPEG pages of a PDF and reads a page number back out of one. The two
 * stems can differ: "a.pdf.pdf" gives "a" for all pages but "a.pdf" for a single page.
 */
#include "krx/krx_page_names.h"

namespace krx {

QString fileNameOnly(const QString& path) {
    // With no separator both searches give -1, so the cut starts at 0 and keeps the whole name.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf('/'));
    return path.mid(cut + 1);
}

QString allPagesStem(const QString& pdfFile) {
    const QString name = fileNameOnly(pdfFile);
    const qsizetype at = name.toUpper().indexOf(QLatin1String(".PDF"));
    return at < 0 ? name : name.left(at);
}

QString onePageStem(const QString& pdfFile) {
    const QString name = fileNameOnly(pdfFile);
    return name.left(std::max<qsizetype>(0, name.size() - 4));
}

QString allPagesFileName(const QString& pdfFile, int page) {
    return allPagesStem(pdfFile) + QString::number(page) + QLatin1String(".jpg");
}

QString onePageFileName(const QString& pdfFile) {
    return onePageStem(pdfFile) + QLatin1String(".jpg");
}

int pageNumberOfFile(const QString& fileName, const QString& stem) {
    const QString name = fileNameOnly(fileName);
    const QString upper = name.toUpper();
    const qsizetype from = stem.size();
    // For "plan3.jpg" and stem "plan" the digits lie between 4 and 5.
    const qsizetype to = upper.indexOf(QLatin1String(".JPG"), from);
    if (to < 0 || upper.left(from) != stem.toUpper())
        return -1;
    bool ok = false;
    const int page = name.mid(from, to - from).toInt(&ok);
    return ok ? page : -1;
}

} // namespace krx

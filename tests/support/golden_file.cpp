// Line-by-line comparison with golden files, and their rewriting on request.
#include "support/golden_file.h"

#include <QFile>
#include <QSaveFile>
#include <cstdlib>
#include <iostream>

namespace {

// A line as it can be read in a failure message: printable ASCII as it is, the rest escaped
// (Windows-1252 letters, a carriage return left by a CRLF line end, tabs).
std::string rgbText(QRgb c) {
    // Alpha is left out, as the image comparison looks at red, green and blue alone.
    return "(" + std::to_string(qRed(c)) + ", " + std::to_string(qGreen(c)) + ", " +
           std::to_string(qBlue(c)) + ")";
}

std::string shown(const QByteArray& line) {
    std::string out = "\"";
    for (const char c : line) {
        // Where char is signed, byte 0xE9 would be negative: it would miss the test against 0x7F
        // and give a negative index into the digits.
        const auto u = static_cast<unsigned char>(c);
        if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else if (u < 0x20 || u >= 0x7F) {
            // Always two digits: 0xE9 gives 14 and 9, so the text reads \xE9.
            static const char digits[] = "0123456789ABCDEF";
            out += "\\x";
            out += digits[u >> 4];
            out += digits[u & 0xF];
        } else
            out += c;
    }
    // The quotes make an empty line visible as "", distinct from the unquoted <end of text>.
    return out + "\"";
}

} // namespace

// The variable is read anew on each call, so a test can switch rewriting on and off while it runs.
// Nothing but the exact value 1 counts.
bool updatingGoldenFiles() {
    return qEnvironmentVariable("QV_UPDATE_GOLDEN") == QLatin1String("1");
}

::testing::AssertionResult sameText(const QByteArray& expected, const QByteArray& actual) {
    if (expected == actual)
        return ::testing::AssertionSuccess();
    // Splitting at the line feed alone leaves a carriage return at the end of its line, so a CRLF
    // against an LF shows up as a difference. A text that ends in a line feed has one more, empty
    // line: "a\nb\n" makes 3.
    const QList<QByteArray> want = expected.split('\n');
    const QList<QByteArray> got = actual.split('\n');
    // The loop stops at the first unequal line or where the shorter text ends. As the texts
    // differ, at least one of them still has a line i; the other may be at its end. The index
    // counts from 0, the message from 1.
    qsizetype i = 0;
    while (i < want.size() && i < got.size() && want[i] == got[i])
        ++i;
    const std::string expectedLine = i < want.size() ? shown(want[i]) : "<end of text>";
    const std::string actualLine = i < got.size() ? shown(got[i]) : "<end of text>";
    return ::testing::AssertionFailure()
           << "first difference at line " << i + 1 << " (of " << want.size() << " expected, "
           << got.size() << " actual)\n  expected: " << expectedLine
           << "\n  actual:   " << actualLine;
}

::testing::AssertionResult matchesGoldenFile(const QByteArray& actual, const QString& name,
                                             const QList<GoldenPlaceholder>& placeholders) {
    return matchesGoldenFileAt(actual, QStringLiteral(QV_FIXTURES_DIR "/") + name, placeholders);
}

::testing::AssertionResult matchesGoldenFileAt(const QByteArray& actual, const QString& path,
                                               const QList<GoldenPlaceholder>& placeholders) {
    // Decided before the golden file is opened, so a rewrite also creates a file that does not
    // exist yet.
    if (updatingGoldenFiles()) {
        // The replacing works in place, hence the copy. Placeholders are applied in list order,
        // each on the result of the one before.
        QByteArray bytes = actual;
        for (const GoldenPlaceholder& p : placeholders)
            bytes.replace(p.second, p.first);
        // The bytes go to a temporary file that takes the golden file's place at commit(), so a
        // failed write leaves the old golden file as it was.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            return ::testing::AssertionFailure()
                   << "cannot rewrite golden file " << path.toStdString();
        // A rewrite counts as success, so this line is what tells it apart from a comparison that
        // passed.
        std::cerr << "Rewrote golden file " << path.toStdString() << "\n";
        return ::testing::AssertionSuccess();
    }
    // Opened without QIODevice::Text, so that line ends reach the comparison unconverted.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "cannot read golden file " << path.toStdString();
    // The values go into the expected bytes, not the placeholders into the actual ones, so a
    // failure shows both lines as this run would produce them.
    QByteArray expected = file.readAll();
    for (const GoldenPlaceholder& p : placeholders)
        expected.replace(p.first, p.second);
    ::testing::AssertionResult same = sameText(expected, actual);
    // Streaming into the result appends to the message sameText() has already built.
    if (!same)
        same << "\n  golden file: " << path.toStdString()
             << "\n  (QV_UPDATE_GOLDEN=1 rewrites it from the output when the change is meant)";
    return same;
}

::testing::AssertionResult matchesGoldenImage(const QImage& actual, const QString& name,
                                              int allowedPixels, int channelTolerance) {
    return matchesGoldenImageAt(actual, QStringLiteral(QV_FIXTURES_DIR "/") + name, allowedPixels,
                                channelTolerance);
}

::testing::AssertionResult matchesGoldenImageAt(const QImage& actual, const QString& path,
                                                int allowedPixels, int channelTolerance) {
    if (updatingGoldenFiles()) {
        QSaveFile file(path);
        // PNG is named outright, so the path's ending does not choose the format. It is lossless,
        // so the picture read back can be compared with no tolerance.
        if (!file.open(QIODevice::WriteOnly) || !actual.save(&file, "PNG") || !file.commit())
            return ::testing::AssertionFailure()
                   << "cannot rewrite golden image " << path.toStdString();
        std::cerr << "Rewrote golden image " << path.toStdString() << "\n";
        return ::testing::AssertionSuccess();
    }
    QImage expected;
    if (!expected.load(path))
        return ::testing::AssertionFailure() << "cannot read golden image " << path.toStdString()
                                             << " (QV_UPDATE_GOLDEN=1 writes it from the output)";
    // Both images are brought to one format, so neither the format the PNG loads in nor that of
    // the output affects the comparison.
    const QImage got = actual.convertToFormat(QImage::Format_RGB32);
    expected = expected.convertToFormat(QImage::Format_RGB32);
    // Checked before the loop, which reads both images at the same coordinates.
    if (got.size() != expected.size())
        return ::testing::AssertionFailure()
               << "size " << got.width() << "x" << got.height() << ", golden image "
               << expected.width() << "x" << expected.height() << ": " << path.toStdString();
    int differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x) {
            const QRgb p = got.pixel(x, y), q = expected.pixel(x, y);
            // A difference equal to the tolerance still passes. With 64, 200 against 255 is 55 and
            // passes, while 0 against 255 counts the pixel once, however many channels are off.
            if (std::abs(qRed(p) - qRed(q)) > channelTolerance ||
                std::abs(qGreen(p) - qGreen(q)) > channelTolerance ||
                std::abs(qBlue(p) - qBlue(q)) > channelTolerance) {
                // The scan runs row by row from the top, so first is the topmost differing pixel,
                // and the leftmost in its row.
                if (differing++ == 0)
                    first = QPoint(x, y);
            }
        }
    // With allowedPixels of 0 or more, getting past this means at least one pixel differed, so
    // first is a real point for the pixel() calls below.
    if (differing <= allowedPixels)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << differing << " pixels differ (at most " << allowedPixels
           << " allowed); the first at (" << first.x() << ", " << first.y() << "): expected "
           << rgbText(expected.pixel(first)) << ", actual " << rgbText(got.pixel(first))
           << "\n  golden image: " << path.toStdString()
           << "\n  (QV_UPDATE_GOLDEN=1 rewrites it from the output when the change is meant)";
}

// Memo text: field references expanded with their display format, and lines measured and
// wrapped in millimetres the same way on every output device.
#pragma once

#include "platform/report/display_list.h"
#include "platform/report/report_model.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

// Looks a field of a dataset up: false when the dataset or the field does not exist.
using FieldResolver =
    std::function<bool(const QString& dataset, const QString& field, QVariant& value)>;

// A reference [dataset."Field"] in a memo's text.
struct FieldReference {
    QString dataset;
    QString field;
};
// The references in a text, in order.
QVector<FieldReference> fieldReferences(const QString& text);
// Parses dataset."Field" with or without the brackets around it.
bool parseFieldReference(const QString& text, FieldReference& ref);

// The text with every reference replaced by its value. Money2 writes numbers as money with two
// decimals ("$1,305.00"); hideZero writes nothing for a value of 0. References that cannot be
// resolved print nothing and are named in problems.
QString expandMemoText(const QString& text, const FieldResolver& resolve, DisplayFormat format,
                       bool hideZero, QStringList* problems = nullptr);

// A field value as text in a display format.
QString formatFieldValue(const QVariant& value, DisplayFormat format, bool hideZero);

// One wrapped line; paragraphEnd marks the last line of a paragraph (never spread when
// justified).
struct TextLine {
    QString text;
    bool paragraphEnd = true;
    int start = 0; // where the line starts in the (line-end normalised) text
};

// The formatting tags a memo may hold: <b>, <i> and <u> with their closing forms. Per character
// of the plain text, the styles the tags add to the memo's font.
enum : quint8 { StyleBold = 1, StyleItalic = 2, StyleUnderline = 4 };
struct StyledText {
    QString text;
    QVector<quint8> styles;
};
// Takes the tags out (other text in angle brackets stays as it is).
StyledText parseFormattingTags(const QString& text);
ReportFont styledFont(ReportFont font, quint8 style);

namespace ReportText {
QFont qfont(const ReportFont& font);       // the point size stays for the device to convert
double lineHeight(const ReportFont& font); // mm
double ascent(const ReportFont& font);     // mm
double width(const ReportFont& font, const QString& text); // mm
// Splits at line ends (CR LF, LF or CR); with wrap, also between words (never at a hyphen inside
// a word) so that every line fits widthMm. A word wider than widthMm stays whole on a line of its
// own, wider than widthMm, unless breakWords lets it be broken inside. styles, when given, holds a
// style per character of text, which must then have LF line ends only.
QVector<TextLine> wrap(const ReportFont& font, const QString& text, double widthMm, bool wrap,
                       const QVector<quint8>* styles = nullptr, bool breakWords = false);
// Text in LF line ends.
QString normaliseLineEnds(const QString& text);
} // namespace ReportText

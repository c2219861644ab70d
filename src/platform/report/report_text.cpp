/*
 * Turns memo text into lines ready to be placed on a page. References are found by one shared
 * pattern, their values formatted and put in by expandMemoText; parseFormattingTags separates tags
 * from text, and ReportText::wrap breaks the text into lines, taking those styles if given.
 * Measuring and wrapping share the font from qfont and a fixed measuring device, and convert
 * between its pixels and millimetres.
 */
#include "platform/report/report_text.h"

#include "common/currency.h"
#include "common/number_text.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextLayout>

namespace {

// Matches [Orders."Total"], with spaces allowed inside the brackets. The first group can take in
// spaces before the dot, so its users trim it; the field name is kept exactly as written.
const QRegularExpression& referencePattern() {
    static const QRegularExpression re(
        QStringLiteral(R"re(\[\s*([^\[\]."]+)\."([^"\]]*)"\s*\])re"));
    return re;
}

// Decides what counts as a number: money, the numeric types, and text that TryStrToCurr accepts.
// False sends the value to plainText in formatFieldValue.
bool toMoney(const QVariant& value, Currency& money) {
    if (value.metaType() == QMetaType::fromType<Currency>()) {
        money = value.value<Currency>();
        return true;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        money = Currency::fromDouble(value.toDouble());
        return true;
    case QMetaType::QString:
        return TryStrToCurr(value.toString(), money);
    default:
        return false;
    }
}

QString plainText(const QVariant& value) {
    if (value.isNull())
        return QString();
    // A money field prints as its table shows it, with the currency sign and two decimals.
    if (value.metaType() == QMetaType::fromType<Currency>())
        return formatMoney(RoundTo(value.value<Currency>(), 2));
    if (value.typeId() == QMetaType::Double)
        return FloatToStr(value.toDouble());
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return value.toString();
}

// Text is measured on a 1200 dpi device without hinting, so that wrapping decided here holds on
// the PDF, on pictures at 200 or 600 dpi and on printers alike.
constexpr double measureDpi = 1200;

const QImage& measureDevice() {
    static const QImage device = [] {
        // The image is never drawn on; a single pixel is enough to carry the resolution, 1200 /
        // 0.0254 = 47244 dots per metre.
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(measureDpi / 0.0254));
        image.setDotsPerMeterY(qRound(measureDpi / 0.0254));
        return image;
    }();
    return device;
}

double mmFromPixels(double px) {
    return px * 25.4 / measureDpi;
}
double pixelsFromMm(double mm) {
    return mm * measureDpi / 25.4;
}

QFontMetricsF metrics(const ReportFont& font) {
    return QFontMetricsF(ReportText::qfont(font), &measureDevice());
}

} // namespace

bool parseFieldReference(const QString& text, FieldReference& ref) {
    QString t = text.trimmed();
    // Adding the brackets lets both spellings go through the one pattern.
    if (!t.startsWith('['))
        t = '[' + t + ']';
    const auto m = referencePattern().match(t);
    // The match must cover the whole text, so a reference followed by other words is refused. ref
    // is unchanged on failure.
    if (!m.hasMatch() || m.capturedStart() != 0 || m.capturedLength() != t.size())
        return false;
    ref.dataset = m.captured(1).trimmed();
    ref.field = m.captured(2);
    return true;
}

QVector<FieldReference> fieldReferences(const QString& text) {
    QVector<FieldReference> out;
    auto it = referencePattern().globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out << FieldReference{m.captured(1).trimmed(), m.captured(2)};
    }
    return out;
}

QString formatFieldValue(const QVariant& value, DisplayFormat format, bool hideZero) {
    Currency money;
    const bool number = !value.isNull() && toMoney(value, money);
    // Applies in each display format, and to text that reads as zero. The amount is tested before
    // it is rounded.
    if (hideZero && number && money == Currency())
        return QString();
    if (format == DisplayFormat::Money2 && number)
        return formatMoney(RoundTo(money, 2));
    return plainText(value);
}

QString expandMemoText(const QString& text, const FieldResolver& resolve, DisplayFormat format,
                       bool hideZero, QStringList* problems) {
    QString out;
    // from is the end of the last reference, so the text between references is copied unchanged:
    // "Due [A."T"] now" gives "Due ", the value, then " now".
    qsizetype from = 0;
    auto it = referencePattern().globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += text.mid(from, m.capturedStart() - from);
        from = m.capturedEnd();
        QVariant value;
        // An empty resolver counts as a field not found. The problem names the reference with its
        // brackets.
        if (resolve && resolve(m.captured(1).trimmed(), m.captured(2), value)) {
            out += formatFieldValue(value, format, hideZero);
        } else if (problems) {
            *problems << QStringLiteral("Unknown field %1").arg(m.captured(0));
        }
    }
    out += text.mid(from);
    return out;
}

QFont ReportText::qfont(const ReportFont& font) {
    QFont f(font.family);
    f.setPointSizeF(font.size > 0 ? font.size : 10);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    // Hinting would fit glyph widths to each device's pixels, so lines measured at 1200 dpi could
    // come out wider elsewhere. Without kerning a letter's advance does not depend on its
    // neighbour.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

double ReportText::lineHeight(const ReportFont& font) {
    return mmFromPixels(metrics(font).lineSpacing());
}

double ReportText::ascent(const ReportFont& font) {
    return mmFromPixels(metrics(font).ascent());
}

double ReportText::width(const ReportFont& font, const QString& text) {
    return mmFromPixels(metrics(font).horizontalAdvance(text));
}

QString ReportText::normaliseLineEnds(const QString& text) {
    QString out = text;
    // CR LF goes first; replacing single CRs first would turn each pair into two line ends.
    return out.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
}

StyledText parseFormattingTags(const QString& text) {
    static const QRegularExpression tag(QStringLiteral("<(/?)([biu])>"),
                                        QRegularExpression::CaseInsensitiveOption);
    StyledText out;
    // Open tags are counted per style, so in <b><b>x</b>y</b> the y is still bold. A closing tag
    // with nothing open leaves the count at 0, and a later opening tag works as usual.
    int depth[3] = {0, 0, 0};
    auto current = [&] {
        return quint8((depth[0] > 0 ? StyleBold : 0) | (depth[1] > 0 ? StyleItalic : 0) |
                      (depth[2] > 0 ? StyleUnderline : 0));
    };
    qsizetype from = 0;
    auto copy = [&](qsizetype to) {
        const quint8 style = current();
        for (qsizetype i = from; i < to; ++i) {
            out.text += text[i];
            out.styles << style;
        }
    };
    auto it = tag.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        // The text before a tag is copied before the count changes, since copy gives it the style
        // in force at that moment.
        copy(m.capturedStart());
        from = m.capturedEnd();
        const int which = QStringLiteral("biu").indexOf(m.captured(2).toLower());
        depth[which] = qMax(0, depth[which] + (m.captured(1).isEmpty() ? 1 : -1));
    }
    copy(text.size());
    return out;
}

ReportFont styledFont(ReportFont font, quint8 style) {
    // Styles only add: a memo font that is already bold stays bold where the style is 0.
    font.bold = font.bold || (style & StyleBold);
    font.italic = font.italic || (style & StyleItalic);
    font.underline = font.underline || (style & StyleUnderline);
    return font;
}

QVector<TextLine> ReportText::wrap(const ReportFont& font, const QString& text, double widthMm,
                                   bool wrapWords, const QVector<quint8>* styles, bool breakWords) {
    QVector<TextLine> lines;
    // Styled text is taken as it is, because removing a CR would shift the characters against
    // their styles.
    const QString normalised = styles ? text : normaliseLineEnds(text);
    const QStringList paragraphs = normalised.split('\n');
    const QFont qf = qfont(font);
    const double widthPx = pixelsFromMm(qMax(widthMm, 0.1));
    int offset = 0;
    for (const QString& paragraph : paragraphs) {
        const int start = offset;
        // The 1 stands for the LF that split removed: in "ab" LF "cd" the second paragraph starts
        // at 3.
        offset += int(paragraph.size()) + 1;
        // An empty paragraph still gives a line, which keeps blank lines in the memo.
        if (!wrapWords || paragraph.isEmpty()) {
            lines << TextLine{paragraph, true, start};
            continue;
        }
        // Lines break between words only: a hyphen inside a reference, a phone number or a date
        // is laid out as a hyphen that does not break (one character for one, so the places in
        // the text stay), and the lines keep the text's own characters.
        QString laidOut = paragraph;
        if (!breakWords)
            laidOut.replace(QLatin1Char('-'), QChar(0x2011));
        QTextLayout layout(laidOut, qf, const_cast<QImage*>(&measureDevice()));
        QTextOption option;
        option.setWrapMode(breakWords ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                      : QTextOption::WordWrap);
        layout.setTextOption(option);
        if (styles) {
            QVector<QTextLayout::FormatRange> ranges;
            for (int i = 0; i < paragraph.size(); ++i) {
                const quint8 style = styles->value(start + i);
                // Neighbours of equal style share a range: styles 1, 1, 0 become one range of two
                // characters and one of one. Places past the end of styles read as 0, the plain
                // memo font.
                if (!ranges.isEmpty() && i > 0 && styles->value(start + i - 1) == style) {
                    ++ranges.last().length;
                    continue;
                }
                QTextCharFormat format;
                const ReportFont styled = styledFont(font, style);
                format.setFontWeight(styled.bold ? QFont::Bold : QFont::Normal);
                format.setFontItalic(styled.italic);
                format.setFontUnderline(styled.underline);
                ranges << QTextLayout::FormatRange{i, 1, format};
            }
            layout.setFormats(ranges);
        }
        layout.beginLayout();
        QVector<TextLine> part;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width decides how much text this line takes, and the next createLine goes on
            // from there; it must be set before textLength is read.
            line.setLineWidth(widthPx);
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            // Spaces at the break would count in the line's width and push right-aligned or
            // centred text off its place. Only the end is cut, so start stays right.
            while (piece.endsWith(' '))
                piece.chop(1);
            // The layout counts from the paragraph: a line at 6 in a paragraph starting at 10
            // starts at 16 in the text.
            part << TextLine{piece, false, start + line.textStart()};
        }
        layout.endLayout();
        if (part.isEmpty())
            part << TextLine{QString(), true, start};
        part.last().paragraphEnd = true;
        lines += part;
    }
    return lines;
}

#include "placement/placement_rules.h"

#include "common/number_text.h"
#include "platform/table/table_pass_scope.h"
#include "platform/table/virtual_table.h"

#include <QSet>

ComponentHint componentHintOf(const ComponentHintFacts& f) {
    ComponentHint hint;
    if (f.typeId == MeasurementMarkerTypeId) {
        const QString title =
            f.planMetres <= 1
                ? QStringLiteral(
                      "Position markers to known dimension and enter value into Plan Details")
                : "Measurement for Cable Calculations = " + FloatToStr(f.planMetres) + " mtrs";
        hint.text = title + "|" + "Drag and Drop to Move, Right Click for Menu Options";
        hint.shown = f.hintsOn || f.planMetres <= 1;
        return hint;
    }
    QString text = f.description;
    if (!f.pricingSuppressed && f.typeId != ComponentLabelTypeId) {
        text += f.specialPrice == Currency() ? "   Price $ " + CurrToStr(f.standardRate)
                                             : "   Special Price $ " + CurrToStr(f.specialPrice);
    }
    if (f.counterId == CircuitCounterTypeId)
        text += "        Circuits = " + QString::number(f.counterCount);
    hint.text = text + "   " + f.priceComment + "|" + f.secondLine;
    hint.shown = f.hintsOn;
    return hint;
}

namespace {

// Rich text folds runs of blanks into one; the hint's columns of blanks are kept as they are.
QString htmlKeepingBlanks(const QString& text) {
    return text.toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
}

} // namespace

QString balloonTextOf(const QString& hint) {
    const int bar = hint.indexOf('|');
    if (bar < 0)
        return hint;
    return "<b>" + htmlKeepingBlanks(hint.left(bar)) + "</b><br>" +
           htmlKeepingBlanks(hint.mid(bar + 1));
}

void drawSelectionTriangle(QImage& picture, int glyph, const QColor& colour) {
    if (picture.isNull())
        return;
    if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32)
        picture = picture.convertToFormat(QImage::Format_ARGB32);
    const int n = 5 + glyph / 2;
    const QRgb rgb = colour.rgba();
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n - j; ++i) {
            const int x = glyph - 1 - i;
            if (x >= 0 && x < picture.width() && j < picture.height())
                picture.setPixel(x, j, rgb);
        }
}

QVector<int> lineEndsOfComponent(VirtualTable& lines, int plan, const QString& name) {
    QVector<int> tags;
    if (name.isEmpty() || lines.isEmpty())
        return tags;
    const TablePassScope pass(lines);
    lines.setIndexFieldNames("TabLocationTag;ComponentLink");
    QSet<int> seen;
    if (lines.locate("TabLocationTag;ComponentLink", QVariantList{plan, name})) {
        for (; !lines.eof() && lines.asInteger("TabLocationTag") == plan &&
               lines.asString("ComponentLink") == name;
             lines.next()) {
            for (const int tag : {lines.asInteger("LineTag"), lines.asInteger("OtherEndTag")})
                if (!seen.contains(tag)) {
                    seen.insert(tag);
                    tags.append(tag);
                }
        }
    }
    return tags;
}

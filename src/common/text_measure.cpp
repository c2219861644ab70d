/*
 * Measures text widths and line heights with Qt's font metrics and keeps the results in two hash
 * tables that both measuring methods reach through one pointer, which is why const methods can
 * fill them. A width is looked up by font and text first; only a miss goes on to the font's
 * metrics, made at the first need.
 */
#include "common/text_measure.h"

#include <QFontMetrics>
#include <QHash>

namespace {

QString fontKey(const QFont& font) {
    return font.family() + QLatin1Char('\x1f') + QString::number(font.pixelSize());
}

} // namespace

struct FontTextMeasure::Metrics {
    QHash<QString, QFontMetrics> fonts;
    QHash<QString, int> widths; // font key, separator, text
};

FontTextMeasure::FontTextMeasure() : metrics_(std::make_unique<Metrics>()) {}
FontTextMeasure::~FontTextMeasure() = default;

int FontTextMeasure::textWidth(const QFont& font, const QString& text) const {
    const QString key = fontKey(font) + QLatin1Char('\x1e') + text;
    const auto known = metrics_->widths.constFind(key);
    if (known != metrics_->widths.constEnd())
        return known.value();
    // Checked before the insert below, so the table never holds more than 20001 widths.
    if (metrics_->widths.size() > 20000)
        metrics_->widths.clear(); // plans seldom hold that many texts; start again
    auto fm = metrics_->fonts.constFind(fontKey(font));
    if (fm == metrics_->fonts.constEnd())
        fm = metrics_->fonts.insert(fontKey(font), QFontMetrics(font));
    const int width = fm.value().horizontalAdvance(text);
    metrics_->widths.insert(key, width);
    return width;
}

int FontTextMeasure::textHeight(const QFont& font) const {
    auto fm = metrics_->fonts.constFind(fontKey(font));
    if (fm == metrics_->fonts.constEnd())
        fm = metrics_->fonts.insert(fontKey(font), QFontMetrics(font));
    return fm.value().height();
}

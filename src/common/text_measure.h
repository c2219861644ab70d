// Text sizes for laying out texts in boxes, behind an interface so layouts can be tested with
// sizes of their own.
#pragma once

#include <QFont>
#include <QString>
#include <memory>

// Text sizes as the layout of texts and memo boxes needs them.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual int textWidth(const QFont& font, const QString& text) const = 0;
    virtual int textHeight(const QFont& font) const = 0; // the height of a line of the font
};

// Sizes from the fonts themselves; fonts and widths are kept between calls.
class FontTextMeasure final : public TextMeasure {
public:
    FontTextMeasure();
    ~FontTextMeasure() override;
    int textWidth(const QFont& font, const QString& text) const override;
    int textHeight(const QFont& font) const override;

private:
    struct Metrics;
    std::unique_ptr<Metrics> metrics_;
};

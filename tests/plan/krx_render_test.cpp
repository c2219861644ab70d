// The PDF-to-image program renders its pages into 24-bit bitmaps with poppler's own renderer: the
// same pixels as the 32-bit pages of poppler's Qt binding that it rendered before, for text, thin
// and thick lines, transparent fills, gradients and pictures, at every quarter turn.
#include "krx/krx_job.h"

#include <QImage>
#include <QLinearGradient>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <poppler-qt6.h>

namespace {

// A landscape page with a little of everything a plan drawing holds.
bool writeDrawingPdf(const QString& path) {
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(297, 210), QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p;
    if (!p.begin(&writer))
        return false;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 3));
    p.drawRect(20, 20, 780, 540);
    p.setPen(QPen(Qt::darkBlue, 0.4));
    for (int x = 40; x < 780; x += 37)
        p.drawLine(x, 40, x + 60, 520);
    QLinearGradient fade(0, 0, 300, 0);
    fade.setColorAt(0, Qt::yellow);
    fade.setColorAt(1, Qt::darkGreen);
    p.fillRect(QRect(60, 300, 300, 120), fade);
    p.setBrush(QColor(255, 0, 0, 100));
    p.drawEllipse(QRect(200, 250, 220, 160));
    QImage picture(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 4, y * 5, (x ^ y) * 4));
    p.drawImage(QRectF(480, 80, 200, 150), picture);
    QFont font("DejaVu Sans");
    font.setPixelSize(14);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(460, 300, 300, 200), Qt::TextWordWrap,
               "Kitchen 3.2 x 4.1 m, switchboard on the north wall, circuit 4 of 12");
    return p.end();
}

TEST(KrxRender, PagesAreThePixelsOfTheQtBindingIn24Bits) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("drawing.pdf");
    ASSERT_TRUE(writeDrawingPdf(pdf));
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(pdf);
    ASSERT_TRUE(document);
    // The hints the program rendered with through the binding.
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    const std::unique_ptr<Poppler::Page> page = document->page(0);
    ASSERT_TRUE(page);
    const struct {
        const char* name;
        int resolution;
        int quarter;
    } cases[] = {
        {"upright", 110, 0},        {"a quarter right", 96, 1}, {"upside down", 72, 2},
        {"a quarter left", 150, 3}, {"fine", 300, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage before = page->renderToImage(c.resolution, c.resolution, -1, -1, -1, -1,
                                                  Poppler::Page::Rotation(c.quarter));
        const QImage now = krx::renderPdfPage(pdf, 1, c.resolution, c.quarter);
        ASSERT_FALSE(now.isNull());
        EXPECT_EQ(now.format(), QImage::Format_RGB888);
        ASSERT_EQ(now.size(), before.size());
        EXPECT_EQ(now, before.convertToFormat(QImage::Format_RGB888));
    }
    EXPECT_TRUE(krx::renderPdfPage(pdf, 2, 110, 0).isNull());
    EXPECT_TRUE(krx::renderPdfPage(dir.filePath("none.pdf"), 1, 110, 0).isNull());
}

} // namespace

// The picture control: drawing the picture in its place and passing the mouse on as signals.
#include "platform/widgets/image.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <algorithm>

TImage::TImage(QWidget* parent) : QWidget(parent) {
    // Moves are reported with no button held too, as plan code follows the pointer.
    setMouseTracking(true);
}

namespace {

// The pixels of a white picture of a size. White pictures of one size share them until one is
// drawn on.
QImage whitePixels(QSize size) {
    static QImage last;
    if (last.size() != size) {
        last = QImage(size, QImage::Format_RGB32);
        last.fill(Qt::white);
    }
    return last;
}

} // namespace

const QImage& TImage::picture() const {
    if (!whiteSize_.isEmpty() && picture_.isNull())
        picture_ = whitePixels(whiteSize_);
    return picture_;
}

QImage& TImage::editablePicture() {
    picture();
    // Drawn on, it is white no more.
    whiteSize_ = QSize();
    return picture_;
}

void TImage::setPicture(const QImage& image) {
    whiteSize_ = QSize();
    picture_ = image;
    pictureChanged();
}

void TImage::setWhitePicture(QSize size) {
    picture_ = QImage();
    whiteSize_ = size.isEmpty() ? QSize() : size;
    pictureChanged();
}

void TImage::pictureChanged() {
    if (autoSize_ && hasPicture())
        resize(pictureSize());
    refresh();
}

namespace {

// The picture with every pixel of the key colour transparent, made in one pass.
QImage withTransparentColour(const QImage& picture, QRgb key) {
    // An opaque picture keeps its values in the premultiplied format; only the key pixels change.
    QImage out = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    key |= 0xff000000u;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (line[x] == key)
                line[x] = 0;
    }
    return out;
}

// From this many pixels on (a plan picture) no transparent copy is kept while the picture is shown
// at its own size: the part being painted is made transparent as it is painted, so the picture is
// held once. Scaled, it is drawn from a transparent copy made when first needed.
constexpr qint64 MaskWhilePaintingFrom = 1 << 20;

bool keyedWhilePainting(const QImage& picture, bool transparent) {
    return transparent && picture.format() == QImage::Format_RGB32 &&
           qint64(picture.width()) * picture.height() >= MaskWhilePaintingFrom;
}

QRgb keyOf(const QImage& picture) {
    return picture.pixel(0, picture.height() - 1);
}

// The part of picture at from, of part's size, with the key colour transparent, drawn at part.
void drawKeyedPart(QPainter& painter, const QImage& picture, QPoint from, const QRect& part) {
    // One scratch picture serves every paint, so scrolling allocates nothing.
    static QImage scratch;
    if (scratch.width() < part.width() || scratch.height() < part.height())
        scratch =
            QImage(std::max(scratch.width(), part.width()),
                   std::max(scratch.height(), part.height()), QImage::Format_ARGB32_Premultiplied);
    if (scratch.isNull())
        return;
    // An opaque 32-bit pixel is its own premultiplied value.
    const QRgb key = keyOf(picture) | 0xff000000u;
    for (int y = 0; y < part.height(); ++y) {
        const auto* in =
            reinterpret_cast<const QRgb*>(picture.constScanLine(from.y() + y)) + from.x();
        auto* out = reinterpret_cast<QRgb*>(scratch.scanLine(y));
        for (int x = 0; x < part.width(); ++x) {
            const QRgb pixel = in[x] | 0xff000000u;
            out[x] = pixel == key ? 0 : pixel;
        }
    }
    painter.drawImage(part.topLeft(), scratch, QRect(QPoint(0, 0), part.size()));
}

} // namespace

namespace {

// A two-pixel frame in the highlight colour, inside the control's edge, over the picture.
void drawFocusFrame(QPainter& painter, const QRect& box) {
    QPen pen(QGuiApplication::palette().color(QPalette::Highlight), 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(box).adjusted(1, 1, -1, -1));
}

} // namespace

QImage withKeyColourCleared(const QImage& picture) {
    if (picture.isNull() || picture.hasAlphaChannel())
        return QImage();
    return withTransparentColour(picture, keyOf(picture));
}

void TImage::refresh() {
    // A white picture is drawn without a copy, transparent or not.
    masked_ = transparent_ && whiteSize_.isEmpty() && !keyedWhilePainting(picture_, transparent_)
                  ? withKeyColourCleared(picture_)
                  : QImage();
    update();
}

void TImage::setStretch(bool on) {
    stretch_ = on;
    update();
}

void TImage::setProportional(bool on) {
    proportional_ = on;
    update();
}

void TImage::setCenter(bool on) {
    center_ = on;
    update();
}

void TImage::setAutoSize(bool on) {
    autoSize_ = on;
    if (on && hasPicture())
        resize(pictureSize());
}

void TImage::setTransparent(bool on) {
    if (transparent_ == on)
        return;
    transparent_ = on;
    refresh();
}

QRect TImage::pictureRect() const {
    if (!hasPicture())
        return QRect();
    QSize size = pictureSize();
    const QSize room = this->size();
    const bool larger = size.width() > room.width() || size.height() > room.height();
    if (stretch_ || (proportional_ && larger)) {
        if (proportional_ && !size.isEmpty())
            size.scale(room, Qt::KeepAspectRatio);
        else
            size = room;
    }
    QPoint topLeft(0, 0);
    if (center_)
        topLeft = QPoint((room.width() - size.width()) / 2, (room.height() - size.height()) / 2);
    return QRect(topLeft, size);
}

void TImage::paintEvent(QPaintEvent* event) {
    if (!hasPicture() && !hasFocus())
        return;
    QPainter painter(this);
    drawPicture(painter, QPoint(0, 0), event->rect());
    // A picture that takes the keyboard focus (one to choose with the keys) shows it has it.
    if (hasFocus())
        drawFocusFrame(painter, rect());
}

void TImage::drawPicture(QPainter& painter, QPoint origin, const QRect& exposed) {
    if (!hasPicture())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect target = pictureRect().translated(origin);
    if (!whiteSize_.isEmpty()) {
        // White, stretched or not, is white; with its key colour (white) left undrawn, nothing.
        if (!transparent_)
            painter.fillRect(target & exposed, Qt::white);
        return;
    }
    if (keyedWhilePainting(picture_, transparent_)) {
        if (target.size() == picture_.size()) {
            masked_ = QImage();
            const QRect part = exposed & target;
            if (!part.isEmpty())
                drawKeyedPart(painter, picture_, part.topLeft() - target.topLeft(), part);
            return;
        }
        if (masked_.isNull())
            masked_ = withKeyColourCleared(picture_);
    }
    painter.drawImage(target, masked_.isNull() ? picture_ : masked_);
}

void TImage::mousePressEvent(QMouseEvent* event) {
    emit mousePressed(this, event->button(), event->modifiers(), event->position().toPoint());
}

void TImage::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved(this, event->buttons(), event->modifiers(), event->position().toPoint());
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseReleased(this, event->button(), event->modifiers(), event->position().toPoint());
}

void TImage::mouseDoubleClickEvent(QMouseEvent* event) {
    emit doubleClicked(this, event->button(), event->modifiers(), event->position().toPoint());
}

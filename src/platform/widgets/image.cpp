// The picture control: drawing the picture in its place and passing the mouse on as signals.
#include "platform/widgets/image.h"

#include <QMouseEvent>
#include <QPainter>

TImage::TImage(QWidget* parent) : QWidget(parent) {
    // Moves are reported with no button held too, as plan code follows the pointer.
    setMouseTracking(true);
}

void TImage::setPicture(const QImage& image) {
    picture_ = image;
    pictureChanged();
}

void TImage::pictureChanged() {
    if (autoSize_ && !picture_.isNull())
        resize(picture_.size());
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

} // namespace

QImage withKeyColourCleared(const QImage& picture) {
    if (picture.isNull() || picture.hasAlphaChannel())
        return QImage();
    return withTransparentColour(picture, picture.pixel(0, picture.height() - 1));
}

void TImage::refresh() {
    masked_ = transparent_ ? withKeyColourCleared(picture_) : QImage();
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
    if (on && !picture_.isNull())
        resize(picture_.size());
}

void TImage::setTransparent(bool on) {
    if (transparent_ == on)
        return;
    transparent_ = on;
    refresh();
}

QRect TImage::pictureRect() const {
    if (picture_.isNull())
        return QRect();
    QSize size = picture_.size();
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
    Q_UNUSED(event);
    const QImage& shown = shownPicture();
    if (shown.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(pictureRect(), shown);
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

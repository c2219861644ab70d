// The picture control: drawing the picture in its place and passing the mouse on as signals.
#include "platform/widgets/image.h"

#include <QBitmap>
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

void TImage::refresh() {
    shown_ = QPixmap();
    if (!picture_.isNull()) {
        shown_ = QPixmap::fromImage(picture_);
        if (transparent_ && !picture_.hasAlphaChannel()) {
            const QRgb key = picture_.pixel(0, picture_.height() - 1);
            shown_.setMask(QBitmap::fromImage(picture_.createMaskFromColor(key, Qt::MaskInColor)));
        }
    }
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
    if (shown_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawPixmap(pictureRect(), shown_);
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

// The picture control: a widget with a Tag, a name, a picture drawn as it is or stretched, an
// optional transparent colour, a hint, and mouse signals. Every item of a plan page is one.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

class QPainter;

// The picture with its key colour (the bottom-left pixel's) cleared; a null image for a null
// picture or one with an alpha channel of its own, which is drawn as it is.
QImage withKeyColourCleared(const QImage& picture);

class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    int Tag = 0;

    QString Name() const { return objectName(); }
    void setName(const QString& name) { setObjectName(name); }

    // The picture; an empty image clears it.
    const QImage& picture() const;
    void setPicture(const QImage& image);
    void setPicture(const QPixmap& pixmap) { setPicture(pixmap.toImage()); }
    void clearPicture() { setPicture(QImage()); }
    // A white picture of a size (RGB32), drawn as white without its pixels being made: they are
    // made only when picture() or editablePicture() asks for them. A large plan whose picture is
    // missing shows white this way without filling memory of its size.
    void setWhitePicture(QSize size);
    bool hasPicture() const { return !picture_.isNull() || !whiteSize_.isEmpty(); }
    QSize pictureSize() const { return whiteSize_.isEmpty() ? picture_.size() : whiteSize_; }
    // For drawing on the picture in place: call pictureChanged() afterwards.
    QImage& editablePicture();
    void pictureChanged();

    // Stretch: scaled to the control; with Proportional keeping its shape (and, unstretched,
    // shrunk to fit when larger). Center: centred in the control. AutoSize: the control takes the
    // picture's size whenever the picture is set.
    bool Stretch() const { return stretch_; }
    void setStretch(bool on);
    bool Proportional() const { return proportional_; }
    void setProportional(bool on);
    bool Center() const { return center_; }
    void setCenter(bool on);
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    // The colour of the picture's bottom-left pixel is not drawn (pictures with an alpha channel
    // keep their own transparency).
    bool Transparent() const { return transparent_; }
    void setTransparent(bool on);

    QString Hint() const { return toolTip(); }
    void setHint(const QString& hint) { setToolTip(hint); }

    // Where the picture is drawn inside the control.
    QRect pictureRect() const;
    // Draws the picture as the control shows it, with the control's top-left at origin; only
    // exposed (painter coordinates) needs drawing. A page that paints its plan picture itself
    // uses it.
    void drawPicture(QPainter& painter, QPoint origin, const QRect& exposed);

signals:
    // Positions are in the control's own coordinates.
    void mousePressed(TImage* sender, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                      QPoint pos);
    void mouseMoved(TImage* sender, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                    QPoint pos);
    void mouseReleased(TImage* sender, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                       QPoint pos);
    void doubleClicked(TImage* sender, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                       QPoint pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void refresh();

    // Made on first use for a white picture (see setWhitePicture).
    mutable QImage picture_;
    // The size of a white picture whose pixels need not be read; empty otherwise.
    QSize whiteSize_;
    // The picture with its transparent colour cleared, when that applies; otherwise the picture is
    // drawn as it is, so a large plan picture is held once.
    QImage masked_;
    bool stretch_ = false;
    bool proportional_ = false;
    bool center_ = false;
    bool autoSize_ = false;
    bool transparent_ = false;
};

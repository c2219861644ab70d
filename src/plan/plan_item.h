// One item of a plan page: a placed component, a line end, a frame handle, the legend corner, the
// drag image. Items are plain records of their page, drawn by the page's surface in stacking order
// and found under the pointer by the page itself, so a plan of tens of thousands of them stays as
// quick to build, paint and use as one of a few.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

class PlanPage;

class PlanItem {
public:
    PlanItem(const PlanItem&) = delete;
    PlanItem& operator=(const PlanItem&) = delete;

    int Tag = 0;

    const QString& Name() const { return name_; }
    PlanPage* page() const { return page_; }

    // Plan (content) coordinates.
    QRect geometry() const { return geometry_; }
    QPoint pos() const { return geometry_.topLeft(); }
    QSize size() const { return geometry_.size(); }
    int width() const { return geometry_.width(); }
    int height() const { return geometry_.height(); }
    // The item's own area, from (0, 0).
    QRect rect() const { return QRect(QPoint(0, 0), geometry_.size()); }

    // The picture, drawn at the item's top-left corner at its own size, cut at the item's edges.
    const QImage& picture() const { return picture_; }
    // For drawing on the picture in place: call pictureChanged() afterwards.
    QImage& editablePicture() { return picture_; }
    void pictureChanged();
    // The colour of the picture's bottom-left pixel is not drawn (pictures with an alpha channel
    // keep their own transparency).
    bool Transparent() const { return transparent_; }

    QString Hint() const { return hint_; }
    void setHint(const QString& hint) { hint_ = hint; }

    bool isHidden() const { return hidden_; }
    bool isVisible() const { return !hidden_; }

    // A drag image lets presses and moves through to what lies under it.
    bool takesMouse() const { return takesMouse_; }
    void setTakesMouse(bool on) { takesMouse_ = on; }

    // What is drawn: the picture, or its copy with the key colour cleared.
    const QImage& shownPicture() const;

private:
    friend class PlanPage;
    explicit PlanItem(PlanPage* page) : page_(page) {}

    PlanPage* page_;
    QString name_;
    QRect geometry_;
    QImage picture_;
    mutable QImage masked_; // the picture with its key colour cleared, made when first drawn
    mutable bool maskedMade_ = false;
    QString hint_;
    bool hidden_ = false;
    bool transparent_ = false;
    bool takesMouse_ = true;
    bool alive_ = true; // false once freed: it waits only for the event under way to end
    // The page's stacking list, bottom to top, and the item's place in it: higher keys lie above.
    PlanItem* below_ = nullptr;
    PlanItem* above_ = nullptr;
    qint64 stackKey_ = 0;
};

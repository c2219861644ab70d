// The balloon that shows a placed component's hint: it opens a short moment after the mouse
// enters the picture and closes by itself after a few seconds, or when the mouse leaves.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class PlanItem;
class PlanPage;

class PlanBalloonHint : public QObject {
    Q_OBJECT
public:
    static constexpr int ShowAfterMs = 100;
    static constexpr int HideAfterMs = 3000;

    explicit PlanBalloonHint(QObject* parent = nullptr);

    // How long the mouse rests before the balloon opens, and how long it stays open (ShowAfterMs
    // and HideAfterMs unless set).
    void setDelays(int showAfterMs, int hideAfterMs);
    int hideAfter() const { return hideAfter_; }

    // The mouse entered picture on page: its hint (a title in bold above the rest) opens after
    // the show delay unless the mouse has left by then. The picture's own tool tip is taken over
    // from then on.
    void enter(PlanPage& page, const PlanItem* picture);
    // The mouse left picture, or it was pressed: the balloon closes or never opens.
    void leave(const PlanItem* picture);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The picture, while it is still on its page under its name.
    const PlanItem* target() const;
    void open();

    QPointer<PlanPage> page_;
    QString name_;
    // The pictures entered so far, by name: their own tool tips no longer open.
    QHash<const PlanItem*, QString> takenOver_;
    const PlanItem* target_ = nullptr;
    QTimer showTimer_;
    int hideAfter_ = HideAfterMs;
};

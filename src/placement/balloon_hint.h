// The balloon that shows a placed component's hint: it opens a short moment after the mouse
// enters the picture and closes by itself after a few seconds, or when the mouse leaves.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

class PlanBalloonHint : public QObject {
    Q_OBJECT
public:
    static constexpr int ShowAfterMs = 100;
    static constexpr int HideAfterMs = 3000;

    explicit PlanBalloonHint(QObject* parent = nullptr);

    // The mouse entered picture: its hint (the tool tip text, a title in bold above the rest)
    // opens after ShowAfterMs unless the mouse has left by then. The picture's own tool tip is
    // taken over from then on.
    void enter(QWidget* picture);
    // The mouse left picture, or it was pressed: the balloon closes or never opens.
    void leave(QWidget* picture);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open();
    QPointer<QWidget> target_;
    QTimer showTimer_;
};

// Items in rows that wrap at the width they are given: the rows themselves, and a layout whose
// height follows its width, for strips of buttons that must all stay in sight on a narrow screen.
#pragma once

#include <QLayout>
#include <QList>
#include <QRect>
#include <QSize>
#include <QVector>

// Places items of the given sizes left to right, starting a new row when the next one would pass
// width; an item wider than width gets a row of its own. Returns each item's rectangle.
QVector<QRect> flowRows(const QVector<QSize>& sizes, int width, int spacing);

// Its shown items left to right in rows as wide as the layout, each row as high as its tallest
// item. Items whose widgets carry the same value of GroupProperty one after the other form a group
// that stays on one row (unless it is wider than the layout by itself), with groupSpacing between
// groups. It asks for the width of one row and the height its width needs.
class FlowLayout : public QLayout {
public:
    static constexpr const char* GroupProperty = "qvFlowGroup";

    explicit FlowLayout(QWidget* parent = nullptr, int groupSpacing = 0);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    // The shown items and their places for a width, relative to the contents' corner.
    QVector<QRect> places(int width, QList<QLayoutItem*>* shown) const;
    QList<QLayoutItem*> items_;
    int groupSpacing_;
};

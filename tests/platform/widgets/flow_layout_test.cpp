// The flow layout of the toolbar: rows that wrap at the layout's width, groups kept whole, and a
// height that follows the width.
#include "platform/widgets/flow_layout.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct Flow {
    QWidget strip;
    FlowLayout* layout = new FlowLayout(&strip, 10);
    QList<QWidget*> items;

    // An item of the given width (all are 20 high) in group (none when 0).
    void add(int width, int group) {
        auto* item = new QWidget(&strip);
        item->setFixedSize(width, 20);
        if (group)
            item->setProperty(FlowLayout::GroupProperty, group);
        layout->addWidget(item);
        items << item;
    }
    QList<QRect> at(int width) {
        layout->setGeometry(QRect(0, 0, width, layout->heightForWidth(width)));
        QList<QRect> rects;
        for (QWidget* item : items)
            rects << item->geometry();
        return rects;
    }
};

} // namespace

TEST(FlowLayout, KeepsAGroupOnOneRowAndWrapsBetweenGroups) {
    Flow flow;
    flow.layout->setContentsMargins(0, 0, 0, 0);
    flow.layout->setSpacing(2);
    flow.add(50, 1);
    flow.add(50, 1);
    flow.add(40, 2);
    flow.add(40, 2);
    flow.add(40, 2);
    // One row when there is room: 2 between items, 10 more between groups.
    EXPECT_EQ(flow.layout->sizeHint(), QSize(50 + 2 + 50 + 12 + 3 * 40 + 2 * 2, 20));
    EXPECT_EQ(flow.at(400),
              (QList<QRect>{QRect(0, 0, 50, 20), QRect(52, 0, 50, 20), QRect(114, 0, 40, 20),
                            QRect(156, 0, 40, 20), QRect(198, 0, 40, 20)}));
    // The second group does not fit beside the first: it goes to the next row whole.
    EXPECT_EQ(flow.layout->heightForWidth(200), 20 + 12 + 20);
    EXPECT_EQ(flow.at(200),
              (QList<QRect>{QRect(0, 0, 50, 20), QRect(52, 0, 50, 20), QRect(0, 32, 40, 20),
                            QRect(42, 32, 40, 20), QRect(84, 32, 40, 20)}));
    // The layout is never narrower than its widest group.
    EXPECT_EQ(flow.layout->minimumSize().width(), 124);
}

TEST(FlowLayout, LeavesHiddenItemsOutAndWrapsItemsWithoutAGroupOneByOne) {
    Flow flow;
    flow.layout->setContentsMargins(3, 3, 3, 3);
    flow.layout->setSpacing(0);
    flow.add(60, 0);
    flow.add(60, 0);
    flow.add(60, 0);
    flow.items[1]->hide();
    const QList<QRect> rects = flow.at(3 + 100 + 3);
    EXPECT_EQ(rects[0], QRect(3, 3, 60, 20));
    EXPECT_EQ(rects[2], QRect(3, 3 + 20 + 10, 60, 20));
    EXPECT_EQ(flow.layout->heightForWidth(106), 3 + 20 + 10 + 20 + 3);
}

// General controls the tagged Qt widgets do not cover: a radio group with an item number, a colour
// box holding a stored colour value, a colour patch, a paint box, and the font names they offer.
#pragma once

#include "platform/widgets/tagged.h"

#include <QButtonGroup>
#include <QStringList>
#include <QtGlobal>
#include <functional>

// The installed screen font names, sorted; "Arial" and "Tahoma" are always listed, as the font
// configuration stands in for them where they are not installed.
QStringList installedScreenFontNames();

// A titled group of exclusive choices; ItemIndex() is -1 when none is chosen.
class RadioGroup : public TGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget* parent = nullptr);

    void setItems(const QStringList& items);
    QStringList Items() const { return items_; }
    // The items stand in this many columns, filled top to bottom (one by default).
    void setColumns(int columns);
    int ItemIndex() const;
    // A number past the last item chooses the last item; a negative one leaves none chosen.
    void setItemIndex(int index);

signals:
    // A choice made by the user (not by setItemIndex).
    void Click();

private:
    void placeItems();

    QButtonGroup* group_;
    QStringList items_;
    int columns_ = 1;
};

// A drop-down of colours. Selected() is the stored colour value (0x00BBGGRR, or a system colour
// 0xFF0000nn); a value that is not listed is kept in the last item, "Custom", so it is written back
// exactly as it was read.
class ColourBox : public TComboBox {
    Q_OBJECT
public:
    explicit ColourBox(QWidget* parent = nullptr);

    qint64 Selected() const;
    void setSelected(qint64 stored);
    // The index of the item holding stored, -1 when only the custom item could hold it.
    int indexOfColour(qint64 stored) const;

private:
    void addColour(const QString& name, qint64 stored);
};

// A patch of one colour (the icon designer's colour patches).
class ColourPanel : public TPanel {
    Q_OBJECT
public:
    explicit ColourPanel(QWidget* parent = nullptr);

    qint64 Color() const { return color_; }
    void setColor(qint64 stored);

private:
    qint64 color_ = 0xFFFFFF;
};

// A surface drawn by its owner on every paint.
class PaintBox : public Tagged<QWidget> {
    Q_OBJECT
public:
    explicit PaintBox(QWidget* parent = nullptr);

    std::function<void(QPainter&)> OnPaint;

protected:
    void paintEvent(QPaintEvent* e) override;
};

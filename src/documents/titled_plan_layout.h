// The titled plan pages: the plan snapshot framed on a landscape page with a title block of up to
// two logos and four title texts under it, sized for A4 or A3. The arithmetic is in report units
// of 1/96 inch, as the title block settings give it; the report's views are then set from it.
#pragma once

#include <QColor>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QVector>

class Report;
class ReportView;
class VirtualTable;

struct TitleItemSetting {
    QString itemName; // "Company and Name", "Project and Plan Name", "Date", "Project Reference"
    QString fontName;
    int fontSize = 10;
    int positionHorizontal = 0; // per cent of the free title area
    int positionVertical = 0;
};

struct TitledPlanInput {
    QString lineWidthText = "1"; // frame and line width in units
    QColor lineColour = Qt::black;
    QString titleBlockHeightText = "20"; // millimetres
    bool a3 = false;
    bool leftLogo = false; // active and its file exists
    bool rightLogo = false;
    QSize leftLogoSize, rightLogoSize; // the pictures' pixel sizes
    int titlesPosition = 1;            // 0 left, 1 centre, 2 right
    QVector<TitleItemSetting> titles;
};

struct TitleMemoPlace {
    QString memo;
    double left = 0, top = 0; // units
    QString fontName;
    int fontSize = 10;
};

struct TitledPlanLayout {
    bool a3 = false;
    double bandWidth = 0, bandHeight = 0, lineWidth = 0; // units
    double lw = 0;                                       // frame width
    double lineTop = 0;
    double xTitlesHeight = 0;
    double xL = 0, xR = 0, yL = 0, yR = 0;
    bool frameShown = true;
    QRectF snapshot; // units
    bool leftLogoShown = false, rightLogoShown = false;
    QRectF leftLogo, rightLogo;
    QVector<TitleMemoPlace> memos;
    QString offPageMemo; // moved off the page (left -1000)
};

// The layout for the settings and paper.
TitledPlanLayout titledPlanLayout(const TitledPlanInput& in);

// The title settings from the settings window's table (one row per title item).
QVector<TitleItemSetting> titleItemSettings(VirtualTable& planTitleSettings);

// Sets the titled plan page's objects from the layout and loads the logos (files to load; empty
// when not shown).
void applyTitledPlanLayout(Report& report, const TitledPlanLayout& layout, const QColor& lineColour,
                           const QString& leftLogoFile, const QString& rightLogoFile);

// The corrections made while the page prints: the contact name is shown when it is the memo of
// its two on the page, and the titles of each line are fitted to their texts, a long one taking
// the room its neighbours leave rather than running over them or shrinking. Call from the
// report's before-print handler.
void titledPlanBeforePrint(Report& report, ReportView& view, const TitledPlanLayout& layout);

// The component suite file: one comma-separated text file with the component types, the cost
// items, the bills of materials and the supplier price matches. Reading fills the catalogue tables
// (the palette is built through the reader's callbacks); writing composes the whole file from the
// tables and replaces the file, keeping the previous version as the backup copy.
#pragma once

#include "catalogue/catalogue_tables.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

inline const QString SuiteHeaderLine1 =
    QStringLiteral("// TabName,UniqueID,Description,ImageFile.bmp,StdRate,ShowList,ShowLegend");
inline const QString SuiteHeaderLine2 =
    QStringLiteral("// Note - components on the same tab must be listed together");

// The backup copy: the suite's path less its last four characters, then ".bak".
QString suiteBackupName(const QString& fileName);

// "An error occurred while reading this line ..." for a line that failed.
QString suiteLineFailureMessage(const QString& paddedLine, const QString& fileName);

// One component line as read, for the palette.
struct SuiteComponentLine {
    QString paddedLine;
    QString category; // upper-cased
    int typeId = 0;
    QString description;
    QString glyphFile; // as stored in the row
    QImage glyph;      // the symbol, or the default image when it is missing
};

class ComponentSuiteReader {
public:
    // priceMatches: the supplier price matches, or null when they are not kept.
    ComponentSuiteReader(const CatalogueTables& tables, VirtualTable* priceMatches,
                         const QString& fileName, const QString& imageFolder,
                         const QImage& defaultGlyph);

    // Called once the file is open, after the tables are emptied.
    std::function<void()> opened;
    // Before a component line's row is appended (the palette page); returning false fails the
    // line, which is then reported and skipped.
    std::function<bool(const SuiteComponentLine&)> beforeComponent;
    // After its row is posted and copied to the search table (the button).
    std::function<void(const SuiteComponentLine&)> afterComponent;
    // After each cost item is posted: the choice lists (default: the tables' lists only).
    std::function<void()> afterCostItem;
    // A line that failed; default: the line message is shown.
    std::function<void(const QString& paddedLine)> lineFailed;

    // False when the file cannot be opened or is too large to read: nothing was changed.
    bool read();
    // Why read() refused the file for its size; empty when it did not.
    QString tooLarge() const { return tooLarge_; }

    // The counter substitution list of the circuit counter ("0" when none was read).
    QString counterSubs() const { return counterSubs_; }

private:
    enum class Section { Components, SubComponents, BOM, PriceMatches, Ignored };
    bool readComponentLine(const QString& line);
    bool readCostItemLine(const QString& line);
    bool readBOMLine(const QString& line);
    bool readPriceMatchLine(const QString& line);

    CatalogueTables t_;
    VirtualTable* priceMatches_ = nullptr;
    QString fileName_;
    QString imageFolder_;
    QImage defaultGlyph_;
    QString counterSubs_ = "0";
    QString tooLarge_;
};

// The counter substitution list as field 8 stores it: less its final " 0".
QString counterSubsForFile(const QString& counterSubs);
// The list as memory keeps it, from field 8, cut after MaxCounterSubstitutions types.
QString counterSubsFromFile(const QString& field);

// A price match whose codes are to be set to its cost item's view code once the file is written.
struct PriceMatchRecode {
    Bookmark row = NoBookmark;
    QString code;
};

// The whole file, in the order the reader needs: every category in one run, the categories of
// the reserved types 900 to 902 after the others, and within those the reserved block last.
// Leaves the component table ordered by category and description on the row it stood on, the
// cost items unfiltered on their current item, the price matches unfiltered, and the bill of
// materials with the filter and current line it had.
QStringList composeComponentSuite(const CatalogueTables& tables, VirtualTable* priceMatches,
                                  const QString& counterSubs, QList<PriceMatchRecode>* recodes);

// Makes the backup a copy of the current suite, then writes the lines through the atomic writer
// over the suite: at no moment is there no suite. On failure the suite is left as it was; error
// gets the reason.
bool writeComponentSuiteFile(const QString& fileName, const QStringList& lines,
                             QString* error = nullptr);

struct SuiteRecovery {
    bool restored = false;
    QString from; // the file the suite was put back from
};
// A suite found missing beside the complete new file of a stopped save, or beside its backup,
// is put back from it (the new file first). Nothing is done while the suite exists.
SuiteRecovery recoverMissingComponentSuite(const QString& fileName);

// Gives the written price matches their cost item's view code (each post counts a change).
void applyPriceMatchRecodes(VirtualTable& prices, const QList<PriceMatchRecode>& recodes);

// The row corrections a plan makes to its placed components from the component suite: the glyph
// size each type gives, and type 0 for a type the suite no longer has.
#pragma once

#include <QHash>
#include <optional>

struct CatalogueTables;
class VirtualTable;

// Each type is looked up in the suite once. Made before a pass over rows; when it goes, the
// suite's cursor ends on the last type found, as a locate per row leaves it.
class ComponentGlyphs {
public:
    explicit ComponentGlyphs(const CatalogueTables& catalogue);
    ~ComponentGlyphs();
    ComponentGlyphs(const ComponentGlyphs&) = delete;
    ComponentGlyphs& operator=(const ComponentGlyphs&) = delete;

    struct Corrected {
        int typeId = 0;
        int glyphSize = 16;
        bool lost = false; // the suite lacks the type: shown with the default picture
    };
    // What a row of typeId becomes: the size of its type's own symbol, 16 for the default
    // picture, 20 for a component label, and type 0 with 16 for a type the suite lacks.
    Corrected of(int typeId);

private:
    VirtualTable& types_;
    QHash<int, std::optional<int>> glyphOfType_;
    std::optional<int> lastFound_, located_;
};

// How many placed components of a plan the reading corrected, how many of them lost their type
// (one warning per plan tells the user), and how many are circuit counters (a plan without any
// needs no recount).
struct PlanRowCorrections {
    int rows = 0;
    int lostTypes = 0;
    int counters = 0;
};

// While one lives, adding a plan's page makes no row corrections of its own: the project being
// read had its rows corrected once, as they went into the table.
class RowsCorrectedOnReading {
public:
    explicit RowsCorrectedOnReading(const QHash<int, PlanRowCorrections>& byPlan);
    ~RowsCorrectedOnReading();
    RowsCorrectedOnReading(const RowsCorrectedOnReading&) = delete;
    RowsCorrectedOnReading& operator=(const RowsCorrectedOnReading&) = delete;

    // The plan's corrections, or empty when none lives (the page corrects its rows itself).
    static std::optional<PlanRowCorrections> forPlan(int plan);

private:
    const QHash<int, PlanRowCorrections>& byPlan_;
    const RowsCorrectedOnReading* outer_;
};

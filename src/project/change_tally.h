// What counts in the change tally besides the user's edits: rows that the program corrects from
// what it shows (a memo box end moved to its box's corner after a paint, say) are no change of
// the user's, so a project opened and only looked at has nothing to save.
#pragma once

// While one lives, RegisterProjectDataChange counts nothing.
class UncountedCorrections {
public:
    UncountedCorrections();
    ~UncountedCorrections();
    UncountedCorrections(const UncountedCorrections&) = delete;
    UncountedCorrections& operator=(const UncountedCorrections&) = delete;

    static bool active();
};

// A post of a placed component recomputes the project totals. While one of these lives it does
// not: the operation holding it posts many rows (or posts and recomputes anyway) and recomputes
// the totals once itself when it is done.
class PlacedPostsLeaveTotals {
public:
    PlacedPostsLeaveTotals();
    ~PlacedPostsLeaveTotals();
    PlacedPostsLeaveTotals(const PlacedPostsLeaveTotals&) = delete;
    PlacedPostsLeaveTotals& operator=(const PlacedPostsLeaveTotals&) = delete;

    static bool active();
};

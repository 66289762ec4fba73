#pragma once
// Visit counters per module: journey visits, journey visits at level 1 (shown
// as level 2), visits in any mode and the highest level visited.
#include <vector>

#include "core/save/ISaveable.h"
#include "core/records/Module.h"
#include "core/records/PuzzleMode.h"

namespace wbn {

class VisitedModules : public ISaveable {
public:
    static constexpr int MAX_VISIT_COUNT = 9999;
    static constexpr int MAX_LEVEL2_COUNT = 3;

    VisitedModules();
    explicit VisitedModules(const JSONNode& node);

    JSONNode ToJSON() override;
    void FromJSON(const JSONNode& node) override;

    void IncrementModuleVisitCount(Module m, int level, PuzzleMode mode);
    bool GetModuleVisitedInJourneyMode(Module m) const { return CountVisitsJourneyMode(m) > 0; }
    // 0 for a module beyond the lists.
    int CountVisitsJourneyMode(Module m) const;
    int CountLevel2Visits(Module m) const;
    int CountTotalVisits(Module m) const;
    int HighestLevelForPuzzle(Module m) const;

    bool operator==(const VisitedModules&) const = default;

private:
    std::vector<int> _journeyVisitCounts;
    std::vector<int> _level2Counts;
    std::vector<int> _totalVisitCounts;
    std::vector<int> _highestLevel;
};

}  // namespace wbn

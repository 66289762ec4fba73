#pragma once
// The difficulty level of each map path and the runs counted toward the next
// level: three perfect runs (16 or more arrivals) at a level raise it.
#include <string>
#include <vector>

#include "core/save/ISaveable.h"

namespace wbn {

class PathLevels : public ISaveable {
public:
    static constexpr int NUM_PATHS = 4;
    static constexpr int MAX_LEVEL = 3;
    static constexpr int LEVEL_UP_REQUIREMENT = 3;
    // Run counters stop here.
    static constexpr int MAX_RUN_COUNT = 9;

    PathLevels();
    explicit PathLevels(const JSONNode& node);

    JSONNode ToJSON() override;
    void FromJSON(const JSONNode& node) override;

    // 0 for an index outside the levels.
    int GetLevelForPath(int pathIndex) const;
    bool GetPathCompleted(int pathIndex) const;
    void SetPathCompleted(int pathIndex);
    void IncrementPerfectCountForPath(int pathIndex);
    // Raises the level after enough perfect runs; returns the achievement id
    // "PATH_<path>_COMPLETE_LEVEL_<level completed>", or "".
    std::string TryToLevelUpPath(int pathIndex);
    void IncrementLevelForPath(int pathIndex);
    int GetHighestLevelUnlocked() const;
    // Developer action: counts to 0, level to (level + 1) mod 4.
    void CheatIncrementPathLevel(int pathIndex);

    int GetPerfectCount(int pathIndex) const;
    int GetCompletedCount(int pathIndex) const;
    const std::vector<int>& Levels() const { return _levels; }

    bool operator==(const PathLevels&) const = default;

private:
    std::vector<int> _levels;
    std::vector<int> _perfectAtCurrentLevel;
    std::vector<int> _completedAtCurrentLevel;
};

}  // namespace wbn

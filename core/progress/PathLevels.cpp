#include "core/progress/PathLevels.h"

#include <algorithm>

namespace wbn {

namespace {
// Stored lists may differ in length; every access checks its own list.
bool Inside(const std::vector<int>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size());
}

JSONNode IntArray(const std::vector<int>& list) {
    JSONNode a = JSONNode::MakeArray();
    for (int v : list) a.Append(JSONNode::MakeInt(v));
    return a;
}

std::vector<int> ReadIntArray(const JSONNode& node, const char* what) {
    std::vector<int> out;
    for (auto& e : node.ExpectArray(what)) out.push_back(e.AsLenientInt());
    return out;
}
}  // namespace

PathLevels::PathLevels()
    : _levels(NUM_PATHS, 0), _perfectAtCurrentLevel(NUM_PATHS, 0), _completedAtCurrentLevel(NUM_PATHS, 0) {}

PathLevels::PathLevels(const JSONNode& node) : PathLevels() {
    if (node.IsPresent()) FromJSON(node);
}

JSONNode PathLevels::ToJSON() {
    JSONNode root = JSONNode::MakeObject();
    root.Set("levels", IntArray(_levels));
    root.Set("perfect", IntArray(_perfectAtCurrentLevel));
    root.Set("completed", IntArray(_completedAtCurrentLevel));
    return root;
}

void PathLevels::FromJSON(const JSONNode& node) {
    auto levels = ReadIntArray(node.Get("levels"), "The path levels' \"levels\"");
    auto perfect = ReadIntArray(node.Get("perfect"), "The path levels' \"perfect\"");
    auto completed = ReadIntArray(node.Get("completed"), "The path levels' \"completed\"");
    // A short list would leave a path whose runs are never counted; it gets zeros up to
    // NUM_PATHS, as a new record has. Longer lists stay as stored.
    for (auto* list : {&levels, &perfect, &completed})
        if (list->size() < static_cast<std::size_t>(NUM_PATHS)) list->resize(NUM_PATHS, 0);
    _levels = std::move(levels);
    _perfectAtCurrentLevel = std::move(perfect);
    _completedAtCurrentLevel = std::move(completed);
}

int PathLevels::GetLevelForPath(int pathIndex) const { return Inside(_levels, pathIndex) ? _levels[pathIndex] : 0; }

bool PathLevels::GetPathCompleted(int pathIndex) const {
    return Inside(_levels, pathIndex) && Inside(_completedAtCurrentLevel, pathIndex) &&
           _completedAtCurrentLevel[pathIndex] > 0;
}

void PathLevels::SetPathCompleted(int pathIndex) {
    if (!Inside(_levels, pathIndex) || !Inside(_completedAtCurrentLevel, pathIndex)) return;
    int& c = _completedAtCurrentLevel[pathIndex];
    c = std::min(c + 1, MAX_RUN_COUNT);
}

void PathLevels::IncrementPerfectCountForPath(int pathIndex) {
    if (!Inside(_perfectAtCurrentLevel, pathIndex)) return;
    int& p = _perfectAtCurrentLevel[pathIndex];
    p = std::min(p + 1, MAX_RUN_COUNT);
}

std::string PathLevels::TryToLevelUpPath(int pathIndex) {
    if (!Inside(_perfectAtCurrentLevel, pathIndex) || _perfectAtCurrentLevel[pathIndex] < LEVEL_UP_REQUIREMENT)
        return "";
    int level = GetLevelForPath(pathIndex);
    if (level > MAX_LEVEL) return "";
    if (level < MAX_LEVEL) {
        IncrementLevelForPath(pathIndex);
        _perfectAtCurrentLevel[pathIndex] = 0;
        if (Inside(_completedAtCurrentLevel, pathIndex)) _completedAtCurrentLevel[pathIndex] = 0;
    }
    return "PATH_" + std::to_string(pathIndex) + "_COMPLETE_LEVEL_" + std::to_string(level);
}

void PathLevels::IncrementLevelForPath(int pathIndex) {
    if (!Inside(_levels, pathIndex)) return;
    _levels[pathIndex] = std::min(_levels[pathIndex] + 1, MAX_LEVEL);
}

int PathLevels::GetHighestLevelUnlocked() const {
    if (_levels.empty()) return 0;
    return *std::max_element(_levels.begin(), _levels.end());
}

void PathLevels::CheatIncrementPathLevel(int pathIndex) {
    if (Inside(_perfectAtCurrentLevel, pathIndex)) _perfectAtCurrentLevel[pathIndex] = 0;
    if (Inside(_completedAtCurrentLevel, pathIndex)) _completedAtCurrentLevel[pathIndex] = 0;
    if (Inside(_levels, pathIndex)) _levels[pathIndex] = ((_levels[pathIndex] + 1) % 4 + 4) % 4;
}

int PathLevels::GetPerfectCount(int pathIndex) const {
    return Inside(_perfectAtCurrentLevel, pathIndex) ? _perfectAtCurrentLevel[pathIndex] : 0;
}

int PathLevels::GetCompletedCount(int pathIndex) const {
    return Inside(_completedAtCurrentLevel, pathIndex) ? _completedAtCurrentLevel[pathIndex] : 0;
}

}  // namespace wbn

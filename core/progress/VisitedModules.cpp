#include "core/progress/VisitedModules.h"

#include <algorithm>

namespace wbn {

namespace {
int Get(const std::vector<int>& list, Module m) {
    int i = static_cast<int>(m);
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : 0;
}

int* Slot(std::vector<int>& list, Module m) {
    int i = static_cast<int>(m);
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[i] : nullptr;
}

JSONNode IntArray(const std::vector<int>& list) {
    JSONNode a = JSONNode::MakeArray();
    for (int v : list) a.Append(JSONNode::MakeInt(v));
    return a;
}

// A missing or non-array list reads as empty; its elements must be integers.
std::vector<int> ReadList(const JSONNode& node) {
    std::vector<int> out;
    if (node.IsArray())
        for (auto& e : node.Items()) out.push_back(e.AsStrictInt());
    if (out.size() < static_cast<std::size_t>(MODULE_COUNT)) out.resize(MODULE_COUNT, 0);
    return out;
}
}  // namespace

VisitedModules::VisitedModules()
    : _journeyVisitCounts(MODULE_COUNT, 0),
      _level2Counts(MODULE_COUNT, 0),
      _totalVisitCounts(MODULE_COUNT, 0),
      _highestLevel(MODULE_COUNT, 0) {}

VisitedModules::VisitedModules(const JSONNode& node) : VisitedModules() {
    if (node.IsPresent()) FromJSON(node);
}

JSONNode VisitedModules::ToJSON() {
    JSONNode root = JSONNode::MakeObject();
    root.Set("journey", IntArray(_journeyVisitCounts));
    root.Set("lev2", IntArray(_level2Counts));
    root.Set("total", IntArray(_totalVisitCounts));
    root.Set("highestLevel", IntArray(_highestLevel));
    return root;
}

void VisitedModules::FromJSON(const JSONNode& node) {
    auto journey = ReadList(node.Get("journey"));
    auto lev2 = ReadList(node.Get("lev2"));
    auto total = ReadList(node.Get("total"));
    auto highest = ReadList(node.Get("highestLevel"));
    _journeyVisitCounts = std::move(journey);
    _level2Counts = std::move(lev2);
    _totalVisitCounts = std::move(total);
    _highestLevel = std::move(highest);
}

void VisitedModules::IncrementModuleVisitCount(Module m, int level, PuzzleMode mode) {
    if (mode == PuzzleMode::JOURNEY) {
        if (int* j = Slot(_journeyVisitCounts, m)) *j = std::min(*j + 1, MAX_VISIT_COUNT);
        if (level == 1)
            if (int* l = Slot(_level2Counts, m)) *l = std::min(*l + 1, MAX_LEVEL2_COUNT);
    }
    if (int* t = Slot(_totalVisitCounts, m)) *t = std::min(*t + 1, MAX_VISIT_COUNT);
    if (int* h = Slot(_highestLevel, m); h && *h < level) *h = level;
}

int VisitedModules::CountVisitsJourneyMode(Module m) const { return Get(_journeyVisitCounts, m); }
int VisitedModules::CountLevel2Visits(Module m) const { return Get(_level2Counts, m); }
int VisitedModules::CountTotalVisits(Module m) const { return Get(_totalVisitCounts, m); }
int VisitedModules::HighestLevelForPuzzle(Module m) const { return Get(_highestLevel, m); }

}  // namespace wbn

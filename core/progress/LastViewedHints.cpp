#include "core/progress/LastViewedHints.h"

#include <string>

namespace wbn {

namespace {
bool Inside(Module m, int level) {
    int i = static_cast<int>(m);
    return i >= 0 && i < MODULE_COUNT && level >= 0 && level < ModuleHintStatus::LEVEL_COUNT;
}
}  // namespace

JSONNode LastViewedHints::ToJSON() {
    JSONNode root = JSONNode::MakeArray();
    for (auto& m : _modules) {
        JSONNode levels = JSONNode::MakeArray();
        for (int page : m.hintStatus) levels.Append(JSONNode::MakeInt(page));
        root.Append(std::move(levels));
    }
    return root;
}

void LastViewedHints::FromJSON(const JSONNode& node) {
    const auto& entries = node.ExpectArray("The hint pages");
    if (entries.size() > static_cast<std::size_t>(MODULE_COUNT))
        throw SaveDataError("The hint pages hold " + std::to_string(entries.size()) + " modules, more than " +
                            std::to_string(MODULE_COUNT));
    std::array<ModuleHintStatus, MODULE_COUNT> modules{};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& levels = entries[i].ExpectArray("A module's hint pages");
        if (levels.size() > static_cast<std::size_t>(ModuleHintStatus::LEVEL_COUNT))
            throw SaveDataError("A module's hint pages hold " + std::to_string(levels.size()) + " levels, more than " +
                                std::to_string(ModuleHintStatus::LEVEL_COUNT));
        for (std::size_t j = 0; j < levels.size(); ++j) modules[i].hintStatus[j] = levels[j].AsStrictInt();
    }
    _modules = modules;
}

int LastViewedHints::GetLastHintIndex(Module m, int gameLevelIndex) const {
    if (!Inside(m, gameLevelIndex)) return 0;
    return _modules[static_cast<int>(m)].hintStatus[gameLevelIndex];
}

void LastViewedHints::SetLastHintIndex(Module m, int gameLevelIndex, int hintIndex) {
    if (!Inside(m, gameLevelIndex)) return;
    _modules[static_cast<int>(m)].hintStatus[gameLevelIndex] = hintIndex;
}

}  // namespace wbn

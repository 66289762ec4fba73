#pragma once
// The help page last viewed, per module and level, so that help reopens where
// the player left it.
#include <array>

#include "core/save/ISaveable.h"
#include "core/records/Module.h"

namespace wbn {

struct ModuleHintStatus {
    static constexpr int LEVEL_COUNT = 4;
    std::array<int, LEVEL_COUNT> hintStatus{};

    bool operator==(const ModuleHintStatus&) const = default;
};

class LastViewedHints : public ISaveable {
public:
    LastViewedHints() = default;
    explicit LastViewedHints(const JSONNode& node) {
        if (node.IsPresent()) FromJSON(node);
    }

    JSONNode ToJSON() override;
    void FromJSON(const JSONNode& node) override;

    // 0 for a module or level outside the table.
    int GetLastHintIndex(Module m, int gameLevelIndex) const;
    // Ignored for a module or level outside the table; saved with the next save of the player record.
    void SetLastHintIndex(Module m, int gameLevelIndex, int hintIndex);

    bool operator==(const LastViewedHints&) const = default;

private:
    std::array<ModuleHintStatus, MODULE_COUNT> _modules{};
};

}  // namespace wbn

#pragma once
// The creature names ("Main/WumbelinNames") and which of them registered
// creatures hold. The taken flags belong to the one loaded table and are
// shared by every player read during the run.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/object/Resources.h"

namespace wbn {

class Names : public platform::Asset {
public:
    static constexpr const char* RESOURCE_PATH = "Main/WumbelinNames";

    std::vector<std::string> names;

    // One flag per name, all cleared.
    void InitNames();
    void SetAllAsUntaken();
    // A random name index that is not taken: a random start, then the next free index. When
    // every name is taken the start is returned. -1 (with an error) for a table without names.
    int GetRandomIndex() const;
    // As above, also passing over the indices in `alsoAvoid`.
    int GetRandomIndex(const std::vector<int>& alsoAvoid) const;
    // The name at `index`; "" (with an error) outside the table.
    std::string GetNameByIndex(int index) const;
    void SetAsTaken(int index, bool taken);
    bool IsTaken(int index) const;
    int Count() const { return static_cast<int>(names.size()); }

    // {"names": ["...", ...]}
    [[nodiscard]] static std::shared_ptr<Names> FromJson(const nlohmann::json& json, const std::string& source);
    [[nodiscard]] static std::shared_ptr<Names> LoadAsset(const std::string& resourcePath);

private:
    std::vector<bool> _takenNames;

    int Scan(const std::vector<int>* alsoAvoid) const;
};

}  // namespace wbn

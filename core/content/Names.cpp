#include "core/content/Names.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/content/ContentJson.h"
#include "platform/object/Log.h"
#include "platform/object/Random.h"

namespace wbn {

void Names::InitNames() { _takenNames.assign(names.size(), false); }

void Names::SetAllAsUntaken() { std::fill(_takenNames.begin(), _takenNames.end(), false); }

bool Names::IsTaken(int index) const {
    return index >= 0 && index < static_cast<int>(_takenNames.size()) && _takenNames[static_cast<std::size_t>(index)];
}

int Names::Scan(const std::vector<int>* alsoAvoid) const {
    const int count = Count();
    if (count == 0) {
        platform::Log::Error("The creature name table has no names");
        return -1;
    }
    const auto excluded = [&](int i) {
        return IsTaken(i) || (alsoAvoid && std::find(alsoAvoid->begin(), alsoAvoid->end(), i) != alsoAvoid->end());
    };
    int i = platform::Random::Range(0, count);
    for (int steps = 0; excluded(i) && steps < count; ++steps) i = (i + 1) % count;
    return i;
}

int Names::GetRandomIndex() const { return Scan(nullptr); }

int Names::GetRandomIndex(const std::vector<int>& alsoAvoid) const { return Scan(&alsoAvoid); }

std::string Names::GetNameByIndex(int index) const {
    if (index < 0 || index >= Count()) {
        platform::Log::Error("No creature name at index " + std::to_string(index));
        return "";
    }
    return names[static_cast<std::size_t>(index)];
}

void Names::SetAsTaken(int index, bool taken) {
    if (index < 0 || index >= Count()) {
        platform::Log::Error("No creature name at index " + std::to_string(index) + " to mark");
        return;
    }
    if (_takenNames.size() != names.size()) _takenNames.resize(names.size(), false);
    _takenNames[static_cast<std::size_t>(index)] = taken;
}

std::shared_ptr<Names> Names::FromJson(const nlohmann::json& json, const std::string& source) {
    auto table = std::make_shared<Names>();
    const auto& rows = content::RowsOf(json, "names", source);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].is_string()) {
            table->names.push_back(rows[i].get<std::string>());
        } else {
            // Kept in place as an empty name so that the stored indices of later names hold.
            platform::Log::Error(source + " name " + std::to_string(i) + " is not text");
            table->names.emplace_back();
        }
    }
    return table;
}

std::shared_ptr<Names> Names::LoadAsset(const std::string& resourcePath) {
    auto json = content::LoadJson(resourcePath);
    if (!json) return nullptr;
    return FromJson(*json, resourcePath);
}

}  // namespace wbn

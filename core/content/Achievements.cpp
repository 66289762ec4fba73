/*
 * Loads the achievement table from JSON and finds rows by id. The rows stay in their vector, and a
 * map from id to row index is built on the first lookup, not while loading.
 */
#include "core/content/Achievements.h"

#include <nlohmann/json.hpp>

#include "core/content/ContentJson.h"

namespace wbn {

void Achievements::Init() const {
    // Rows added or renamed after the index is built are not found under their new ids until Init
    // runs again.
    _dictionary.clear();
    for (std::size_t i = 0; i < achievements.size(); ++i) _dictionary[achievements[i].id] = i;
    _built = true;
}

const Achievement* Achievements::GetAchievement(const std::string& id) const {
    if (!_built) Init();
    auto it = _dictionary.find(id);
    // The pointer leads into the achievements vector, so it must not be kept across a change to
    // that vector.
    return it == _dictionary.end() ? nullptr : &achievements[it->second];
}

std::shared_ptr<Achievements> Achievements::FromJson(const nlohmann::json& json, const std::string& source) {
    auto table = std::make_shared<Achievements>();
    const auto& rows = content::RowsOf(json, "achievements", source);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Names the row, counted from 0, for the content readers.
        const std::string where = source + " row " + std::to_string(i);
        const auto& row = rows[i];
        table->achievements.push_back({content::Text(row, "id", where), content::Text(row, "name_en", where),
                                       content::Text(row, "name_es", where),
                                       content::Text(row, "description_en", where),
                                       content::Text(row, "description_es", where)});
    }
    return table;
}

std::shared_ptr<Achievements> Achievements::LoadAsset(const std::string& resourcePath) {
    auto json = content::LoadJson(resourcePath);
    if (!json) return nullptr;
    return FromJson(*json, resourcePath);
}

}  // namespace wbn

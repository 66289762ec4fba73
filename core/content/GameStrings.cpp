/*
 * Reads the UI text table from JSON and finds a text by its id and language. The lookup holds
 * positions in gameStrings and is built on the first request, so rows changed after that need
 * another call to Init.
 */
#include "core/content/GameStrings.h"

#include <nlohmann/json.hpp>

#include "core/content/ContentJson.h"

namespace wbn {

void GameStrings::Init() const {
    _dictionary.clear();
    // With the same id in rows 2 and 7, the entry first holds 2 and is then overwritten with 7.
    for (std::size_t i = 0; i < gameStrings.size(); ++i) _dictionary[gameStrings[i].id] = i;
    _built = true;
}

std::string GameStrings::GetGameString(const std::string& id, int language) const {
    if (!_built) Init();
    auto it = _dictionary.find(id);
    if (it == _dictionary.end()) return "";
    const GameString& row = gameStrings[it->second];
    // A row whose Spanish text is empty gives "", with no fallback to the English.
    return language != 0 ? row.es : row.en;
}

std::shared_ptr<GameStrings> GameStrings::FromJson(const nlohmann::json& json, const std::string& source) {
    auto table = std::make_shared<GameStrings>();
    const auto& rows = content::RowsOf(json, "gameStrings", source);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string where = source + " row " + std::to_string(i);
        GameString row{content::Text(rows[i], "id", where), content::Text(rows[i], "en", where),
                       content::Text(rows[i], "es", where)};
        table->gameStrings.push_back(std::move(row));
    }
    return table;
}

std::shared_ptr<GameStrings> GameStrings::LoadAsset(const std::string& resourcePath) {
    auto json = content::LoadJson(resourcePath);
    if (!json) return nullptr;
    return FromJson(*json, resourcePath);
}

}  // namespace wbn

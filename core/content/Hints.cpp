/*
 * Reads help pages from JSON and finds them by module, level and language. A row without a known
 * module is dropped, while a row with broken level lists is kept with empty levels, so that the
 * module's other pages still show. Lookups return references into the table, which must outlive
 * their use.
 */
#include "core/content/Hints.h"

#include <nlohmann/json.hpp>

#include "core/content/ContentJson.h"
#include "platform/object/Log.h"

namespace wbn {

namespace {

// Gives GetHint something lasting to refer to when there are no pages.
const std::vector<std::string>& EmptyPages() {
    static const std::vector<std::string> empty;
    return empty;
}

// Accepts a module by name or by number; out is written only when the result is true.
bool ReadModule(const nlohmann::json& value, Module& out) {
    if (value.is_string()) {
        auto m = ModuleFromName(value.get<std::string>());
        if (!m) return false;
        out = *m;
        return true;
    }
    if (value.is_number_integer() && IsValidModule(value.get<int>())) {
        out = static_cast<Module>(value.get<int>());
        return true;
    }
    return false;
}

std::vector<LevelHints> ReadLevels(const nlohmann::json& row, const char* key, const std::string& where) {
    std::vector<LevelHints> levels;
    auto it = row.find(key);
    // An absent list gives four empty levels, but a list that is present sets its own length,
    // which may be shorter or longer than four.
    if (it == row.end()) return std::vector<LevelHints>(ModuleHints::LEVEL_COUNT);
    if (!it->is_array()) {
        platform::Log::Error(where + ": \"" + key + "\" is not a list");
        return std::vector<LevelHints>(ModuleHints::LEVEL_COUNT);
    }
    for (std::size_t i = 0; i < it->size(); ++i)
        levels.push_back(LevelHints{content::Texts((*it)[i], "hintPages", where + " " + key + "[" + std::to_string(i) + "]")});
    return levels;
}

}  // namespace

const std::vector<std::string>& Hints::GetHint(Module mod, int level, int language) const {
    for (const auto& row : hintData) {
        // The first matching row decides, even when its pages are empty; a second row for the same
        // module is not looked at.
        if (row.module != mod) continue;
        const auto& levels = language != 0 ? row.hintsByLevel_es : row.hintsByLevel_en;
        // With two levels in the list, level 2 has no entry and gives the empty list.
        if (level < 0 || level >= static_cast<int>(levels.size())) return EmptyPages();
        return levels[static_cast<std::size_t>(level)].hintPages;
    }
    return EmptyPages();
}

std::shared_ptr<Hints> Hints::FromJson(const nlohmann::json& json, const std::string& source) {
    auto table = std::make_shared<Hints>();
    const auto& rows = content::RowsOf(json, "hintData", source);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string where = source + " row " + std::to_string(i);
        const auto& row = rows[i];
        ModuleHints hints;
        // The order matters: row is const, and [] on a const JSON object requires the key to
        // exist, so contains must come first.
        if (!row.is_object() || !row.contains("module") || !ReadModule(row["module"], hints.module)) {
            platform::Log::Error(where + ": no known \"module\"; the row is left out");
            continue;
        }
        hints.hintsByLevel_en = ReadLevels(row, "hintsByLevel_en", where);
        hints.hintsByLevel_es = ReadLevels(row, "hintsByLevel_es", where);
        table->hintData.push_back(std::move(hints));
    }
    return table;
}

std::shared_ptr<Hints> Hints::LoadAsset(const std::string& resourcePath) {
    auto json = content::LoadJson(resourcePath);
    if (!json) return nullptr;
    return FromJson(*json, resourcePath);
}

}  // namespace wbn

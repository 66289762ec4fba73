/*
 * Reads the journey layout from JSON and answers which path has an id, holds a puzzle or ends at a
 * module. Loading is all or nothing: the first entry that does not read ends it with an error and
 * a null result. The lookups return pointers into the table's own list, so they stay good only as
 * long as the table does.
 */
#include "core/content/MapPaths.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "core/content/ContentJson.h"
#include "platform/object/Log.h"

namespace wbn {

using platform::Log;

namespace {
// Gives a module from its number or its name, or none, which makes FromJson refuse the layout.
std::optional<Module> ReadModule(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        // Read as long long so that a number too big for int meets the range check before it is
        // narrowed to a module.
        auto n = value.get<long long>();
        if (n >= 0 && n < MODULE_COUNT) return static_cast<Module>(n);
        return std::nullopt;
    }
    if (value.is_string()) return ModuleFromName(value.get<std::string>());
    return std::nullopt;
}

// A text field: "" when absent or null; none when it is something else.
std::optional<std::string> TextField(const nlohmann::json& row, const char* key) {
    auto it = row.find(key);
    if (it == row.end() || it->is_null()) return std::string();
    if (!it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// A list of texts: empty when absent or null; none when it or an entry is something else.
std::optional<std::vector<std::string>> TextList(const nlohmann::json& row, const char* key) {
    std::vector<std::string> out;
    auto it = row.find(key);
    if (it == row.end() || it->is_null()) return out;
    if (!it->is_array()) return std::nullopt;
    for (const auto& entry : *it) {
        if (!entry.is_string()) return std::nullopt;
        out.push_back(entry.get<std::string>());
    }
    return out;
}
}  // namespace

const MapPath* MapPaths::GetPathByID(int id) const {
    for (auto& p : _mapPaths)
        if (p.id == id) return &p;
    return nullptr;
}

// The search does not stop at a match, so a later path overwrites an earlier one: if paths 0 and 2
// both hold the puzzle, path 2 is returned. GetPathByID, in contrast, takes the first match.
const MapPath* MapPaths::GetPathContainingPuzzle(Module m) const {
    const MapPath* found = nullptr;
    for (auto& p : _mapPaths)
        for (Module puzzle : p.puzzles)
            if (puzzle == m) found = &p;
    return found;
}

std::vector<const MapPath*> MapPaths::GetPathsEndingAtModule(Module m) const {
    std::vector<const MapPath*> out;
    for (auto& p : _mapPaths)
        if (p.end == m) out.push_back(&p);
    return out;
}

std::shared_ptr<MapPaths> MapPaths::FromJson(const nlohmann::json& json, const std::string& source) {
    // Saved games hold a path's id and a position in its puzzle list: a layout read in part
    // (a path or a puzzle skipped) would send players somewhere else. So one broken entry
    // refuses the whole layout.
    auto refuse = [&](const std::string& what) {
        Log::Error("The journey layout \"" + source + "\" is refused: " + what);
        // Returning nullptr lets a caller log and leave in one statement, as it converts to an
        // empty shared_ptr.
        return nullptr;
    };
    if (!json.is_object() || !json.contains("mapPaths") || !json["mapPaths"].is_array())
        return refuse("it has no list \"mapPaths\"");
    // The paths gather here, and the table is made only after the last row has read. An empty
    // "mapPaths" list is accepted and gives a layout without paths.
    std::vector<MapPath> paths;
    const auto& rows = json["mapPaths"];
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        const std::string where = "path " + std::to_string(i);
        if (!row.is_object() || !row.contains("id") || !row["id"].is_number_integer())
            return refuse(where + " has no integer \"id\"");
        MapPath p;
        p.id = row["id"].get<int>();
        // Testing contains first keeps [] off an absent key, which a const JSON object does not
        // allow. An absent module thus ends in the same refusal as an unreadable one.
        auto start = row.contains("start") ? ReadModule(row["start"]) : std::nullopt;
        auto end = row.contains("end") ? ReadModule(row["end"]) : std::nullopt;
        if (!start) return refuse(where + " (id " + std::to_string(p.id) + ") has no usable \"start\" module");
        if (!end) return refuse(where + " (id " + std::to_string(p.id) + ") has no usable \"end\" module");
        p.start = *start;
        p.end = *end;
        if (!row.contains("puzzles") || !row["puzzles"].is_array())
            return refuse(where + " (id " + std::to_string(p.id) + ") has no list \"puzzles\"");
        const auto& puzzles = row["puzzles"];
        for (std::size_t k = 0; k < puzzles.size(); ++k) {
            auto m = ReadModule(puzzles[k]);
            if (!m)
                return refuse(where + " (id " + std::to_string(p.id) + "), puzzle " + std::to_string(k) + " " +
                              puzzles[k].dump() + " is no module");
            // Puzzles keep their order and any repeats, since saved games hold positions in this
            // list.
            p.puzzles.push_back(*m);
        }
        // Both fields may be left out, giving "" and an empty list; only a wrong type, such as a
        // number for the name, refuses the layout.
        const auto name = TextField(row, "displayName");
        const auto plaque = TextList(row, "plaqueText");
        if (!name) return refuse(where + " (id " + std::to_string(p.id) + ") has a \"displayName\" that is not text");
        if (!plaque)
            return refuse(where + " (id " + std::to_string(p.id) + ") has a \"plaqueText\" that is not a list of texts");
        p.displayName = *name;
        p.plaqueText = *plaque;
        paths.push_back(std::move(p));
    }
    return std::make_shared<MapPaths>(std::move(paths));
}

std::shared_ptr<MapPaths> MapPaths::LoadAsset(const std::string& resourcePath) {
    auto json = content::LoadJson(resourcePath);
    // An absent file gives null here without the refusal message. Text that is not JSON arrives as
    // a null value, which FromJson refuses as having no "mapPaths".
    if (!json) return nullptr;
    return FromJson(*json, resourcePath);
}

}  // namespace wbn

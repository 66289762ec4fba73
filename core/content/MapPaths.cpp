#include "core/content/MapPaths.h"

#include "core/content/ContentJson.h"
#include "platform/object/Log.h"

namespace wbn {

using platform::Log;

namespace {
std::optional<Module> ReadModule(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        auto n = value.get<long long>();
        if (n >= 0 && n < MODULE_COUNT) return static_cast<Module>(n);
        return std::nullopt;
    }
    if (value.is_string()) return ModuleFromName(value.get<std::string>());
    return std::nullopt;
}
}  // namespace

const MapPath* MapPaths::GetPathByID(int id) const {
    for (auto& p : _mapPaths)
        if (p.id == id) return &p;
    return nullptr;
}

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
    std::vector<MapPath> paths;
    const auto& rows = content::RowsOf(json, "mapPaths", source);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        std::string where = source + " path " + std::to_string(i);
        if (!row.is_object() || !row.contains("id") || !row["id"].is_number_integer()) {
            Log::Error(where + " has no integer \"id\"; it is left out");
            continue;
        }
        MapPath p;
        p.id = row["id"].get<int>();
        where = source + " path id " + std::to_string(p.id);
        auto start = row.contains("start") ? ReadModule(row["start"]) : std::nullopt;
        auto end = row.contains("end") ? ReadModule(row["end"]) : std::nullopt;
        if (!start || !end) {
            Log::Error(where + " has no usable \"start\" or \"end\" module; it is left out");
            continue;
        }
        p.start = *start;
        p.end = *end;
        p.displayName = content::Text(row, "displayName", where);
        if (row.contains("puzzles") && row["puzzles"].is_array()) {
            for (const auto& entry : row["puzzles"]) {
                if (auto m = ReadModule(entry))
                    p.puzzles.push_back(*m);
                else
                    Log::Error(where + ": the puzzle " + entry.dump() + " is no module; it is skipped");
            }
        } else {
            Log::Error(where + " has no list \"puzzles\"");
        }
        p.plaqueText = content::Texts(row, "plaqueText", where);
        paths.push_back(std::move(p));
    }
    return std::make_shared<MapPaths>(std::move(paths));
}

std::shared_ptr<MapPaths> MapPaths::LoadAsset(const std::string& resourcePath) {
    auto json = content::LoadJson(resourcePath);
    if (!json) return nullptr;
    return FromJson(*json, resourcePath);
}

}  // namespace wbn

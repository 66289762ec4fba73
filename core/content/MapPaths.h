#pragma once
// The journey layout ("Main/MapPaths"): which map paths exist, the camp each
// leaves, its puzzles in travel order, where it ends and the plaque texts of
// its town awards. Read once and never changed while the game runs.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/records/Module.h"
#include "platform/object/Resources.h"

namespace wbn {

class MapPaths : public platform::Asset {
public:
    static constexpr const char* RESOURCE_PATH = "Main/MapPaths";

    struct MapPath {
        int id = 0;
        // Game-string key of the path's name; research records carry the key itself.
        std::string displayName;
        // The camp the path leaves; creatures that fail on it go back there.
        Module start = Module::WumbelinIsle;
        std::vector<Module> puzzles;
        // A rest stop or the town.
        Module end = Module::Wumbelinville;
        // Game-string keys of the town plaque's body, by level 0 to 3.
        std::vector<std::string> plaqueText;
    };

    MapPaths() = default;
    explicit MapPaths(std::vector<MapPath> paths) : _mapPaths(std::move(paths)) {}

    // The first path with this id, or none.
    const MapPath* GetPathByID(int id) const;
    // The last path, in layout order, whose puzzles hold the module; none when none does.
    const MapPath* GetPathContainingPuzzle(Module m) const;
    // Every path ending at the module, in layout order, in a new list.
    std::vector<const MapPath*> GetPathsEndingAtModule(Module m) const;

    const std::vector<MapPath>& Paths() const { return _mapPaths; }

    // {"mapPaths": [{"id", "displayName", "start", "puzzles", "end", "plaqueText"}, ...]}; modules
    // by member name or number. None, with an error naming the asset and the entry, when any
    // entry does not read: saved games point into the layout, so it is used whole or not at all.
    [[nodiscard]] static std::shared_ptr<MapPaths> FromJson(const nlohmann::json& json, const std::string& source);
    [[nodiscard]] static std::shared_ptr<MapPaths> LoadAsset(const std::string& resourcePath);

private:
    std::vector<MapPath> _mapPaths;
};

using MapPath = MapPaths::MapPath;

}  // namespace wbn

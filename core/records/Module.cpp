/*
 * Translates between scene numbers and names, both ways, through one table.
 */
#include "core/records/Module.h"

#include <array>

namespace wbn {

namespace {
// The index is the scene's number, so the order must follow the enum: entry 6 is "Ferryboat". A
// missing entry would still compile and leave a null pointer at the end.
constexpr std::array<const char*, MODULE_COUNT> kModuleNames = {
    "Map",           "WumbelinIsle",  "ZodidivoZavidi", "RizudEzerArira",    "DovavOzav",
    "ZirovuzArad",   "Ferryboat",     "Toads",          "RuvazUzuz",         "Ravezu",
    "VivurIzudivur", "DezuvurAzer",   "ZizadAdar",      "ZerurAved",         "VivireDirodiz",
    "ZozuzidivureRedid", "Wumbelinville", "MapInterstitial", "CliffScene", "Intro",
    "RoadToWumbelinville",
};
}  // namespace

std::string ModuleName(Module module) {
    const int value = static_cast<int>(module);
    if (!IsValidModule(value)) return std::to_string(value);
    return kModuleNames[static_cast<std::size_t>(value)];
}

std::optional<Module> ModuleFromName(std::string_view name) {
    for (int i = 0; i < MODULE_COUNT; ++i)
        if (name == kModuleNames[static_cast<std::size_t>(i)]) return static_cast<Module>(i);
    return std::nullopt;
}

}  // namespace wbn

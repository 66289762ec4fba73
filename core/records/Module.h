#pragma once
// Every scene of the journey, by number. Stored lists (visits, cohort counts)
// are sized by MODULE_COUNT, and saved records hold the numbers, so the
// numbering never changes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wbn {

enum class Module : std::int32_t {
    Map = 0,
    WumbelinIsle = 1,
    ZodidivoZavidi = 2,
    RizudEzerArira = 3,
    DovavOzav = 4,
    ZirovuzArad = 5,
    Ferryboat = 6,
    Toads = 7,
    RuvazUzuz = 8,
    Ravezu = 9,
    VivurIzudivur = 10,
    DezuvurAzer = 11,
    ZizadAdar = 12,
    ZerurAved = 13,
    VivireDirodiz = 14,
    ZozuzidivureRedid = 15,
    Wumbelinville = 16,
    MapInterstitial = 17,
    CliffScene = 18,
    Intro = 19,
    RoadToWumbelinville = 20,
};

inline constexpr int MODULE_COUNT = 21;

// True for 0 .. MODULE_COUNT - 1.
constexpr bool IsValidModule(int value) { return value >= 0 && value < MODULE_COUNT; }

// The member name ("ZodidivoZavidi"); the decimal number for a value outside the table.
std::string ModuleName(Module module);
// The member of that name, exactly as ModuleName writes it; none for any other text.
std::optional<Module> ModuleFromName(std::string_view name);

}  // namespace wbn

/*
 * Turns the board's enums into names and back, and directions into steps and letters. The names
 * live in arrays whose positions stand for the enum values, so NameOf and Named are plain index
 * arithmetic and a reordered enum or array would silently give wrong names.
 */
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidTypes.h"

#include <array>
#include <cmath>

namespace wbn::zozuzidivure {

namespace {

// The match is exact and case-sensitive. The index of the hit plus first, the value of the first
// name, gives the enum: "Stasis" is at index 3, so TileTypes 3.
template <typename E, std::size_t N>
std::optional<E> Named(const std::array<const char*, N>& names, const std::string& name, int first = 0) {
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<E>(static_cast<int>(i) + first);
    return std::nullopt;
}

// The reverse of Named. A value outside the array comes back as its number, so a direction of 7
// reads "7".
template <std::size_t N>
std::string NameOf(const std::array<const char*, N>& names, int value, int first = 0) {
    const int i = value - first;
    return i >= 0 && i < static_cast<int>(N) ? names[static_cast<std::size_t>(i)] : std::to_string(value);
}

constexpr std::array<const char*, 4> kDirections{"Up", "Down", "Left", "Right"};
// Starts at None, which is -1, so lookups in this array must pass -1 as first: Green is 0 - (-1) =
// index 1.
constexpr std::array<const char*, 6> kColors{"None", "Green", "Yellow", "Red", "Purple", "Inactive"};
constexpr std::array<const char*, 6> kTileTypes{"Start", "Directional", "Switch", "Stasis", "Abyss", "Exit"};
constexpr std::array<const char*, 3> kExits{"Exit", "UpperLeft", "BottomRight"};
constexpr std::array<const char*, 4> kAlgorithms{"Template1", "Template2a", "Template2b", "Template3"};

}  // namespace

platform::Vector2 Step(ZozuzidivureRedidDirection direction) {
    switch (direction) {
        case ZozuzidivureRedidDirection::Up: return {0, -1};
        case ZozuzidivureRedidDirection::Down: return {0, 1};
        case ZozuzidivureRedidDirection::Left: return {-1, 0};
        case ZozuzidivureRedidDirection::Right: return {1, 0};
    }
    return {0, 0};
}

std::string Letter(ZozuzidivureRedidDirection direction) {
    switch (direction) {
        case ZozuzidivureRedidDirection::Up: return "N";
        case ZozuzidivureRedidDirection::Down: return "S";
        case ZozuzidivureRedidDirection::Left: return "W";
        case ZozuzidivureRedidDirection::Right: return "E";
    }
    return "";
}

// Cells count along the rows from 1: (12, 12) gives 12 + 13 * 12 + 1 = 169. There is no range
// check, so (13, 0) gives 14, the same as (0, 1); OnBoard is the test for that.
int Cell(float x, float y) {
    return static_cast<int>(std::trunc(x)) + WIDTH * static_cast<int>(std::trunc(y)) + 1;
}

bool OnBoard(int x, int y) { return x >= 0 && x < WIDTH && y >= 0 && y < HEIGHT; }

std::string Name(ZozuzidivureRedidDirection d) { return NameOf(kDirections, static_cast<int>(d)); }
std::string Name(ZozuzidivureRedidColors c) { return NameOf(kColors, static_cast<int>(c), -1); }
std::string Name(TileTypes t) { return NameOf(kTileTypes, static_cast<int>(t)); }
std::string Name(PuzzleExitTypes e) { return NameOf(kExits, static_cast<int>(e)); }
std::string Name(ZozuzidivureRedidAlgorithm a) { return NameOf(kAlgorithms, static_cast<int>(a)); }

std::optional<ZozuzidivureRedidDirection> DirectionNamed(const std::string& name) {
    return Named<ZozuzidivureRedidDirection>(kDirections, name);
}
std::optional<TileTypes> TileTypeNamed(const std::string& name) { return Named<TileTypes>(kTileTypes, name); }
std::optional<PuzzleExitTypes> ExitTypeNamed(const std::string& name) { return Named<PuzzleExitTypes>(kExits, name); }
std::optional<ZozuzidivureRedidAlgorithm> AlgorithmNamed(const std::string& name) {
    return Named<ZozuzidivureRedidAlgorithm>(kAlgorithms, name);
}

}  // namespace wbn::zozuzidivure

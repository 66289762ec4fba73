#pragma once
// The small shared vocabulary of Zozuzidivure Redid: the 13 by 13 board's
// directions, switch colours, tile kinds, landing kinds and rule templates,
// the step of a direction, the letters the research log writes for it, and
// the cell numbers of the log (x + 13 y + 1, so 1..169).
//
// Names and numbers are the ones the level assets and the log records use;
// a name that is no member reads as none (std::nullopt), never as a default.
#include <optional>
#include <string>

#include "platform/object/Math.h"

namespace wbn {

enum class ZozuzidivureRedidDirection { Up = 0, Down = 1, Left = 2, Right = 3 };
enum class ZozuzidivureRedidColors { None = -1, Green = 0, Yellow = 1, Red = 2, Purple = 3, Inactive = 4 };
enum class TileTypes { Start = 0, Directional = 1, Switch = 2, Stasis = 3, Abyss = 4, Exit = 5 };
enum class PuzzleExitTypes { Exit = 0, UpperLeft = 1, BottomRight = 2 };
enum class ZozuzidivureRedidAlgorithm { Template1 = 0, Template2a = 1, Template2b = 2, Template3 = 3 };
// Where a creature waits between launches.
enum class WumbelinLocation { Start = 0, UpperLeft = 1, LowerRight = 2, Exit = 3 };

namespace zozuzidivure {

constexpr int WIDTH = 13;
constexpr int HEIGHT = 13;

// The step of a direction, row 0 at the top: Up (0, -1), Down (0, 1), Left (-1, 0), Right (1, 0);
// (0, 0) for any other value.
platform::Vector2 Step(ZozuzidivureRedidDirection direction);
// "N", "S", "W", "E"; "" for any other value.
std::string Letter(ZozuzidivureRedidDirection direction);
// x + 13 y + 1, each coordinate cut to a whole number first.
int Cell(float x, float y);
inline int Cell(platform::Vector2 p) { return Cell(p.x, p.y); }
bool OnBoard(int x, int y);

std::string Name(ZozuzidivureRedidDirection d);
std::string Name(ZozuzidivureRedidColors c);
std::string Name(TileTypes t);
std::string Name(PuzzleExitTypes e);
std::string Name(ZozuzidivureRedidAlgorithm a);
std::optional<ZozuzidivureRedidDirection> DirectionNamed(const std::string& name);
std::optional<TileTypes> TileTypeNamed(const std::string& name);
std::optional<PuzzleExitTypes> ExitTypeNamed(const std::string& name);
std::optional<ZozuzidivureRedidAlgorithm> AlgorithmNamed(const std::string& name);

}  // namespace zozuzidivure
}  // namespace wbn

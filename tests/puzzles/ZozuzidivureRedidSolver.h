#pragma once
// A solver for Zozuzidivure Redid boards, for the tests: a level asset with its roles' traits becomes a
// small model of the board (arrows, switches, lights, voids, landings and pads, by the same rules as the
// tiles), and a search finds the launches, one at a time (each flight, and those it frees, played out
// before the next launch), that bring every creature of a party to the exit and lose none.
//
// The model moves bubbles from cell to cell, not in time. A launch whose flights could meet in time (two
// bubbles moving at once over a shared cell, or one changing a tile the other passes) is not used, so that
// every plan found is sure in the game whatever the timing. A flight that would leave the board, or a
// search that cannot finish in its budget, is reported.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "puzzles/zozuzidivure_redid/WumbelinAttributePool.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidGridData.h"

namespace wbn::testing {

class ZozuzidivureRedidSolver {
public:
    struct Launch {
        int creature = 0;  // index into the party
        int pad = 0;       // index into Pads()
    };
    struct Result {
        bool solved = false;
        std::vector<Launch> plan;
        std::string why;  // when not solved
        long nodes = 0;
    };
    struct Pad {
        int x = 0, y = 0;
        ZozuzidivureRedidDirection direction = ZozuzidivureRedidDirection::Up;
    };

    // The board the asset loads, with the traits the template applied (the template's roles in order).
    ZozuzidivureRedidSolver(const ZozuzidivureRedidGridData& loaded,
                            const std::vector<std::pair<ZozuzidivureRedidRole, AttributeInfo>>& roles);

    Result Solve(const PoolCreatures& party, long budget = 400000) const;
    const std::vector<Pad>& Pads() const { return pads_; }

private:
    struct Tile {
        TileTypes kind = TileTypes::Exit;
        int x = 0, y = 0;
        std::vector<ZozuzidivureRedidDirection> dirs;
        int active = 0;  // index into dirs
        bool switchControlled = false;
        std::optional<AttributeInfo> filter;
        std::vector<int> targets;  // tiles a switch acts on
        PuzzleExitTypes exit = PuzzleExitTypes::Exit;
    };
    // What can change: each arrow's active direction, and what each light holds (class and heading).
    struct State {
        std::vector<int> active;
        std::vector<int> heldClass;  // per tile; -1 for none
        std::vector<int> heldDir;
        std::vector<int> waiting;    // per class
        int exits = 0;
        bool operator<(const State& o) const;
    };
    enum class Outcome { Exit, Waiting, Held, Lost };
    struct Flight;

    int TileAt(int x, int y) const;
    std::optional<int> Next(int fromX, int fromY, ZozuzidivureRedidDirection d) const;
    // Plays one launch out; none when it loses a creature, leaves the board or could race another flight.
    // `switches` counts the switches the launch's flights hit (the search tries such launches late: a switch
    // turned too early has to be turned back).
    std::optional<State> Play(const State& s, int cls, int pad, std::string* why, int* switches = nullptr) const;
    bool Search(const State& s, std::vector<Launch>& plan, std::map<State, bool>& seen, long& nodes, long budget,
                std::string& why) const;

    std::vector<Tile> tiles_;
    std::vector<int> at_;  // per cell: tile index or -1
    std::vector<Pad> pads_;
    // Per class (creatures that every filter treats alike): its members and what each filtered tile does.
    mutable std::vector<std::vector<int>> members_;
    mutable std::vector<std::vector<bool>> follows_;
    mutable std::vector<bool> switchers_;  // classes that can hit a switch from some pad
};

}  // namespace wbn::testing

// The board model and the launch search of the Zozuzidivure Redid solver (see the header).
#include "tests/puzzles/ZozuzidivureRedidSolver.h"

#include <algorithm>
#include <set>

namespace wbn::testing {

using Dir = ZozuzidivureRedidDirection;

namespace {

// Simulates launches on a small board and searches depth-first for an order that works. The
// constructor turns the asset into tiles_, at_ and pads_, which stay fixed from then on; what
// changes during play lives in State, copied for each launch. Solve sorts the party into classes
// and calls Search, which tries launches through Play and goes on from the state Play returns.
// Both read tables that Solve fills for the current party, so neither may run before it has done
// so.
constexpr int kCells = zozuzidivure::WIDTH * zozuzidivure::HEIGHT;

int Index(int x, int y) { return x + zozuzidivure::WIDTH * y; }

}  // namespace

bool ZozuzidivureRedidSolver::State::operator<(const State& o) const {
    // This order decides which states the seen map takes for equal. A new part of State that
    // influences play has to be added here, or different positions would be merged and cut off.
    return std::tie(active, heldClass, heldDir, waiting, exits) <
           std::tie(o.active, o.heldClass, o.heldDir, o.waiting, o.exits);
}

ZozuzidivureRedidSolver::ZozuzidivureRedidSolver(const ZozuzidivureRedidGridData& loaded,
                                                 const std::vector<std::pair<ZozuzidivureRedidRole, AttributeInfo>>& roles)
    : at_(kCells, -1) {
    // records[i] is the source record of tiles_[i]. Pads go into neither, which keeps the two in
    // step and lets flights pass over pads.
    std::vector<const ZozuzidivureRedidTileData*> records;
    for (const ZozuzidivureRedidTileData& t : loaded.Tiles()) {
        if (t._tileType == TileTypes::Start) {
            pads_.push_back({t._x, t._y, t._right ? Dir::Right : Dir::Up});
            continue;
        }
        Tile tile;
        tile.kind = t._tileType;
        tile.x = t._x;
        tile.y = t._y;
        tile.exit = t._puzzleExitType;
        if (t._tileType == TileTypes::Directional) {
            // Directions are collected in the order up, right, down, left, which is also the order
            // an arrow cycles in. With up and down set and down active, active is 1 and the next
            // turn gives (1 + 1) % 2 = 0, up.
            for (auto [set, d] : {std::pair{t._up, Dir::Up}, {t._right, Dir::Right}, {t._down, Dir::Down},
                                  {t._left, Dir::Left}})
                if (set) tile.dirs.push_back(d);
            if (tile.dirs.size() > 1)
                for (std::size_t k = 0; k < tile.dirs.size(); ++k)
                    if (tile.dirs[k] == t._activeDirection) tile.active = static_cast<int>(k);
        }
        at_[static_cast<std::size_t>(Index(t._x, t._y))] = static_cast<int>(tiles_.size());
        tiles_.push_back(tile);
        records.push_back(&t);
        if (t._tileType != TileTypes::Switch) continue;
        // A switch binds the arrows and lights loaded before it, and shares a mimicked switch's targets.
        Tile& sw = tiles_.back();
        for (const auto& [x, y] : t.SwitchTargets()) {
            const int target = TileAt(x, y);
            if (target < 0 || (tiles_[static_cast<std::size_t>(target)].kind != TileTypes::Directional &&
                               tiles_[static_cast<std::size_t>(target)].kind != TileTypes::Stasis))
                continue;
            sw.targets.push_back(target);
            if (tiles_[static_cast<std::size_t>(target)].kind == TileTypes::Directional)
                tiles_[static_cast<std::size_t>(target)].switchControlled = true;
        }
        if (t.HasMimic()) {
            const int other = TileAt(t._mimicX, t._mimicY);
            if (other >= 0) {
                Tile& me = tiles_.back();
                // The copy is needed because me.targets grows in the next line. With own {4} and
                // other {7} both lists end up with 4 and 7; without the copy the other switch
                // would get its 7 twice and act on it twice per hit.
                const std::vector<int> own = me.targets;
                for (int target : tiles_[static_cast<std::size_t>(other)].targets) me.targets.push_back(target);
                for (int target : own) tiles_[static_cast<std::size_t>(other)].targets.push_back(target);
            }
        }
    }
    // The roles' traits, as the board's setters give them: every tile of a list role, the last of a single one.
    for (const auto& [role, value] : roles) {
        // Roles are applied in the order given, so a later role replaces an earlier one's filter
        // on the same arrow. Arrows left without a filter turn everybody.
        std::vector<int> marked;
        for (std::size_t i = 0; i < records.size(); ++i)
            if (HasRole(*records[i], role)) marked.push_back(static_cast<int>(i));
        if (!IsListRole(role) && marked.size() > 1) marked = {marked.back()};
        for (int i : marked)
            if (tiles_[static_cast<std::size_t>(i)].kind == TileTypes::Directional)
                tiles_[static_cast<std::size_t>(i)].filter = value;
    }
}

int ZozuzidivureRedidSolver::TileAt(int x, int y) const {
    if (!zozuzidivure::OnBoard(x, y)) return -1;
    return at_[static_cast<std::size_t>(Index(x, y))];
}

std::optional<int> ZozuzidivureRedidSolver::Next(int x, int y, Dir d) const {
    const auto step = zozuzidivure::Step(d);
    for (x += static_cast<int>(step.x), y += static_cast<int>(step.y); zozuzidivure::OnBoard(x, y);
         x += static_cast<int>(step.x), y += static_cast<int>(step.y))
        if (int t = TileAt(x, y); t >= 0) return t;
    return std::nullopt;
}

// One bubble's way from cell to cell.
struct ZozuzidivureRedidSolver::Flight {
    int cls = 0;
    int x = 0, y = 0;
    int startCell = 0;
    Dir dir = Dir::Up;
    std::optional<int> dest;
    std::set<int> cells;    // cells it was in
    std::set<int> changed;  // cells of tiles it changed from afar (a switch's targets)
    int parent = -1;        // the flight that freed or pushed it
};

std::optional<ZozuzidivureRedidSolver::State> ZozuzidivureRedidSolver::Play(const State& start, int cls, int pad,
                                                                            std::string* why, int* switches) const {
    // The counter is updated even when the launch fails, and Solve depends on that: it ignores the
    // returned state and reads only the count.
    if (switches) *switches = 0;
    auto fail = [why](const std::string& reason) -> std::optional<State> {
        if (why) *why = reason;
        return std::nullopt;
    };
    // Changes go to this copy, so a refused launch leaves the caller's state as it was. The class
    // must have somebody waiting, as its count drops at once.
    State s = start;
    --s.waiting[static_cast<std::size_t>(cls)];
    const Pad& p = pads_[static_cast<std::size_t>(pad)];
    std::vector<Flight> flights(1);
    flights[0].cls = cls;
    flights[0].dir = p.direction;
    // The bubble enters two cells from the pad: from (3, 5) it starts at (5, 5) heading right, or
    // at (3, 3) heading up.
    flights[0].x = p.direction == Dir::Right ? p.x + 2 : p.x;
    flights[0].y = p.direction == Dir::Right ? p.y : p.y - 2;
    auto spawn = [&](int cls, int x, int y, Dir d, int parent) {
        Flight f;
        f.cls = cls;
        f.x = x;
        f.y = y;
        f.dir = d;
        f.dest = Next(x, y, d);
        f.parent = parent;
        return f;
    };
    // What a tile does to a flight that reaches it (new flights it frees go to `born`); false when the flight ends.
    auto trigger = [&](Flight& fl, int index, int t, std::vector<Flight>& born, bool& lost) -> bool {
        const Tile& tile = tiles_[static_cast<std::size_t>(t)];
        switch (tile.kind) {
            case TileTypes::Directional: {
                // A creature that does not fit the filter flies straight on, yet an arrow not
                // bound to a switch still moves to its next direction. That step comes after the
                // current direction is used, so it counts for the next visitor.
                const bool turns = !tile.filter || follows_[static_cast<std::size_t>(fl.cls)][static_cast<std::size_t>(t)];
                auto& a = s.active[static_cast<std::size_t>(t)];
                if (turns) fl.dir = tile.dirs[static_cast<std::size_t>(a)];
                fl.dest = Next(tile.x, tile.y, fl.dir);
                if (tile.dirs.size() > 1 && !tile.switchControlled) a = (a + 1) % static_cast<int>(tile.dirs.size());
                return true;
            }
            case TileTypes::Switch:
                if (switches) ++*switches;
                for (int target : tile.targets) {
                    const Tile& tt = tiles_[static_cast<std::size_t>(target)];
                    fl.changed.insert(Index(tt.x, tt.y));
                    auto& held = s.heldClass[static_cast<std::size_t>(target)];
                    if (tt.kind == TileTypes::Directional && tt.dirs.size() > 1) {
                        auto& a = s.active[static_cast<std::size_t>(target)];
                        a = (a + 1) % static_cast<int>(tt.dirs.size());
                    } else if (tt.kind == TileTypes::Stasis && held >= 0) {
                        // A bubble freed by a switch goes on in the heading it was caught with;
                        // one pushed out by another bubble takes the pusher's heading instead.
                        born.push_back(spawn(held, tt.x, tt.y,
                                             static_cast<Dir>(s.heldDir[static_cast<std::size_t>(target)]), index));
                        held = -1;
                    }
                }
                fl.dest = Next(tile.x, tile.y, fl.dir);
                return true;
            case TileTypes::Stasis:
                s.heldClass[static_cast<std::size_t>(t)] = fl.cls;
                s.heldDir[static_cast<std::size_t>(t)] = static_cast<int>(fl.dir);
                return false;
            case TileTypes::Abyss: lost = true; return false;
            case TileTypes::Exit:
                if (tile.exit == PuzzleExitTypes::Exit)
                    ++s.exits;
                else
                    ++s.waiting[static_cast<std::size_t>(fl.cls)];
                return false;
            default: return false;
        }
    };

    for (std::size_t f = 0; f < flights.size(); ++f) {
        // Worked on as a copy, because trigger and the loop collect new flights that are appended
        // below, and a reference into flights would dangle once push_back reallocates.
        Flight fl = flights[f];
        fl.startCell = Index(fl.x, fl.y);
        fl.cells.insert(fl.startCell);
        std::vector<Flight> born;
        bool lost = false;
        bool flying = true;
        if (f == 0) {
            // Only the launched bubble is tested against the tile in its first cell. A freed one
            // starts on its own light and would be caught there again.
            if (const int startTile = TileAt(fl.x, fl.y); startTile >= 0)
                flying = trigger(fl, 0, startTile, born, lost);
            else
                fl.dest = Next(p.x, p.y, p.direction);
        }
        for (int steps = 0; flying; ++steps) {
            if (!fl.dest) return fail("a bubble leaving (" + std::to_string(fl.x) + ", " + std::to_string(fl.y) +
                                      ") finds no tile before the board's edge");
            if (steps > kCells * 4) return fail("a bubble circles for ever");
            const auto step = zozuzidivure::Step(fl.dir);
            const int ax = fl.x + static_cast<int>(step.x), ay = fl.y + static_cast<int>(step.y);
            // At every arrival but the first, the cell ahead is claimed: a light holding a bubble there lets it
            // go on ahead of this one.
            if (steps > 0) {
                // This may run before the board check below because TileAt gives -1 outside. The
                // light has to be emptied before the arriving bubble is stored in it, or the held
                // one would be overwritten.
                const int ahead = TileAt(ax, ay);
                if (ahead >= 0 && tiles_[static_cast<std::size_t>(ahead)].kind == TileTypes::Stasis &&
                    s.heldClass[static_cast<std::size_t>(ahead)] >= 0) {
                    born.push_back(spawn(s.heldClass[static_cast<std::size_t>(ahead)], ax, ay, fl.dir,
                                         static_cast<int>(f)));
                    s.heldClass[static_cast<std::size_t>(ahead)] = -1;
                }
            }
            if (!zozuzidivure::OnBoard(ax, ay)) return fail("a bubble leaves the board");
            fl.x = ax;
            fl.y = ay;
            fl.cells.insert(Index(ax, ay));
            const int here = TileAt(ax, ay);
            if (here >= 0 && fl.dest && *fl.dest == here) flying = trigger(fl, static_cast<int>(f), here, born, lost);
        }
        if (lost) return fail("a creature is lost in a void");
        flights[f] = fl;
        for (Flight& b : born) flights.push_back(b);
    }
    // Bubbles that fly at once may meet: only ways that never share a cell are sure, whatever the timing.
    for (std::size_t i = 0; i < flights.size(); ++i)
        for (std::size_t j = i + 1; j < flights.size(); ++j) {
            const bool related = flights[j].parent == static_cast<int>(i);
            for (int c : flights[i].cells) {
                // A parent reaches or changes the light its child leaves from, so without this
                // exemption such launches would all fail. It covers parent and child only, not two
                // children of one parent.
                if (related && c == flights[j].startCell) continue;
                if (flights[j].cells.count(c) || flights[j].changed.count(c)) return fail("two bubbles could meet");
            }
            for (int c : flights[i].changed) {
                if (related && c == flights[j].startCell) continue;
                if (flights[j].cells.count(c)) return fail("a bubble changes a tile another one passes");
            }
        }
    return s;
}

bool ZozuzidivureRedidSolver::Search(const State& s, std::vector<Launch>& plan, std::map<State, bool>& seen,
                                     long& nodes, long budget, std::string& why) const {
    bool done = std::all_of(s.waiting.begin(), s.waiting.end(), [](int n) { return n == 0; }) &&
                std::all_of(s.heldClass.begin(), s.heldClass.end(), [](int c) { return c < 0; });
    if (done) return true;
    // The count is shared by the whole search and includes states met before. Once it is over the
    // budget, each further call returns here, so the search unwinds quickly.
    if (++nodes > budget) {
        why = "the search ran out of its budget";
        return false;
    }
    // A state is entered before its launches are tried, and success returns straight to the top.
    // Meeting it again means that it failed or is still being tried, which also stops endless
    // rounds through the waiting places.
    auto [it, fresh] = seen.emplace(s, false);
    if (!fresh) return false;
    struct Option {
        int cls, pad;
        State next;
        int score;
    };
    std::vector<Option> options;
    for (std::size_t c = 0; c < s.waiting.size(); ++c) {
        if (s.waiting[c] == 0) continue;
        for (std::size_t p = 0; p < pads_.size(); ++p) {
            std::string failure;
            int switches = 0;
            auto next = Play(s, static_cast<int>(c), static_cast<int>(p), &failure, &switches);
            if (!next) {
                // Only the first failure that mentions the board is kept. It may be set although
                // the search later succeeds, so why counts only when solved is false.
                if (why.empty() && failure.find("board") != std::string::npos) why = failure;
                continue;
            }
            // Reaching the exit first, switches late, cushions last.
            const int waitingAgain = next->waiting[c] - (s.waiting[c] - 1);
            // One creature out scores 10, one caught in a light 0, one back among the waiting -6,
            // and one out by way of a switch 10 - 25 = -15. In the third case, from 3 waiting,
            // waitingAgain is 3 - (3 - 1) = 1.
            options.push_back({static_cast<int>(c), static_cast<int>(p), *next,
                               10 * (next->exits - s.exits) - 25 * switches - 6 * waitingAgain});
        }
    }
    // Creatures that can hit a switch are kept for late: sent off early they may not be there to free the last
    // one waiting in a light.
    std::stable_sort(options.begin(), options.end(), [this](const Option& a, const Option& b) {
        // Classes that can hit a switch go after the others whatever their score; the score
        // decides only within a group. Equal options keep class and pad order, so the plan is
        // repeatable.
        const bool sa = switchers_[static_cast<std::size_t>(a.cls)], sb = switchers_[static_cast<std::size_t>(b.cls)];
        return sa != sb ? sb : a.score > b.score;
    });
    for (const Option& o : options) {
        plan.push_back({members_[static_cast<std::size_t>(o.cls)][0], o.pad});
        if (Search(o.next, plan, seen, nodes, budget, why)) return true;
        plan.pop_back();
    }
    return false;
}

ZozuzidivureRedidSolver::Result ZozuzidivureRedidSolver::Solve(const PoolCreatures& party, long budget) const {
    // These are mutable and outlive a call, so leftovers of an earlier party would mix with this
    // one.
    members_.clear();
    follows_.clear();
    switchers_.clear();
    for (std::size_t i = 0; i < party.size(); ++i) {
        std::vector<bool> f(tiles_.size(), false);
        for (std::size_t t = 0; t < tiles_.size(); ++t)
            if (tiles_[t].filter) f[t] = tiles_[t].filter->HeldBy(*party[i]);
        // Creatures that follow the same filtered arrows fly alike, so only their number matters.
        // With two filtered arrows there are at most 4 classes, however large the party, which
        // keeps the number of states down.
        auto it = std::find(follows_.begin(), follows_.end(), f);
        if (it == follows_.end()) {
            follows_.push_back(f);
            members_.push_back({static_cast<int>(i)});
        } else {
            members_[static_cast<std::size_t>(it - follows_.begin())].push_back(static_cast<int>(i));
        }
    }
    State s;
    for (const Tile& t : tiles_) s.active.push_back(t.active);
    s.heldClass.assign(tiles_.size(), -1);
    s.heldDir.assign(tiles_.size(), 0);
    for (const auto& m : members_) s.waiting.push_back(static_cast<int>(m.size()));
    switchers_.assign(members_.size(), false);
    for (std::size_t c = 0; c < members_.size(); ++c)
        for (std::size_t p = 0; p < pads_.size(); ++p) {
            int switches = 0;
            // Tried from the opening position only: a switch that comes within reach after some
            // arrow has turned does not mark the class. The mark influences just the order of
            // tries.
            Play(s, static_cast<int>(c), static_cast<int>(p), nullptr, &switches);
            if (switches > 0) switchers_[c] = true;
        }
    Result r;
    std::map<State, bool> seen;
    std::vector<Launch> plan;
    r.solved = Search(s, plan, seen, r.nodes, budget, r.why);
    if (!r.solved && r.why.empty()) r.why = "no order of launches brings everybody to the exit";
    // The plan names a class's first member; hand out the class's members in turn.
    std::vector<std::size_t> next(members_.size(), 0);
    for (Launch& l : plan) {
        for (std::size_t c = 0; c < members_.size(); ++c)
            if (members_[c][0] == l.creature) {
                // For a class with members {0, 3, 5}, launches 0, 0, 0, 0 become 0, 3, 5, 0. There
                // can be more launches than members because a creature sent back to the waiting is
                // launched again.
                l.creature = members_[c][next[c]++ % members_[c].size()];
                break;
            }
    }
    r.plan = plan;
    return r;
}

}  // namespace wbn::testing

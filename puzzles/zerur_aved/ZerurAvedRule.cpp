/*
 * Holds the answer to the floor puzzle and derives tiles, hints and texts from it. Draw fills
 * bodyParts and orders side by side, so one row index reads both, and the other methods leave them
 * unchanged. PositionOf turns a creature's trait into a place in a row, and AssignTiles groups
 * creatures by those places. Positions count up from 0, while the texts read each order from its
 * last position to its first.
 */
#include "puzzles/zerur_aved/ZerurAvedRule.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "core/util/ListEx.h"
#include "platform/object/Log.h"

namespace wbn {

namespace {

std::vector<int> ShuffledTraits() {
    std::vector<int> order(ZerurAvedRule::TRAITS);
    std::iota(order.begin(), order.end(), 0);
    ListEx::Randomize(order);
    return order;
}

}  // namespace

ZerurAvedRule ZerurAvedRule::Draw(int level, int totalVisits) {
    ZerurAvedRule rule;
    const int rows = RowsForLevel(level);
    std::vector<WumbelinAttributes> attributes;
    if (level == 0 && totalVisits <= 1) {
        // The very first visit teaches with the one trait every child tells apart at once.
        attributes = {WumbelinAttributes::NOSE};
    } else {
        // Above level 0 this branch also serves a first visit. Taking rows from the front of one
        // shuffled list means two rows can't share an attribute.
        attributes = {WumbelinAttributes::HAIR, WumbelinAttributes::EYES, WumbelinAttributes::NOSE,
                      WumbelinAttributes::FEET};
        ListEx::Randomize(attributes);
    }
    // Each pass adds to both vectors, which keeps them the same length; Rows() counts bodyParts
    // alone and relies on that. The size bound protects the one-element list should RowsForLevel
    // ever ask for more.
    for (int r = 0; r < rows && r < static_cast<int>(attributes.size()); ++r) {
        rule.bodyParts.push_back(attributes[static_cast<std::size_t>(r)]);
        rule.orders.push_back(ShuffledTraits());
    }
    return rule;
}

int ZerurAvedRule::PositionOf(int row, const Wumbelin& w) const {
    const int trait = w.GetTraitValue(bodyParts[static_cast<std::size_t>(row)]);
    const auto& order = orders[static_cast<std::size_t>(row)];
    const auto at = std::find(order.begin(), order.end(), trait);
    // Without this branch the distance to end() would be 5, one past the last cell that
    // AssignTiles can index.
    if (at == order.end()) {
        platform::Log::Error("Zeru'r Aved cannot place the creature " + w.ToTraceHavenString() +
                             ": its trait of " + WumbelinAttributesName(bodyParts[static_cast<std::size_t>(row)]) +
                             " is not one of the five; it counts as the first");
        return 0;
    }
    return static_cast<int>(at - order.begin());
}

std::string ZerurAvedRule::SolutionText(int row) const {
    const auto& order = orders[static_cast<std::size_t>(row)];
    std::string text = WumbelinAttributesName(bodyParts[static_cast<std::size_t>(row)]) + "_";
    // The order 2,0,4,1,3 is read backwards as 3,1,4,0,2 and, with 1 added to each, gives "42513".
    for (auto it = order.rbegin(); it != order.rend(); ++it) text += std::to_string(*it + 1);
    return text;
}

std::vector<std::string> ZerurAvedRule::SolutionTexts() const {
    std::vector<std::string> texts;
    for (int r = 0; r < Rows(); ++r) texts.push_back(SolutionText(r));
    return texts;
}

std::vector<std::string> ZerurAvedRule::DebugLines() const {
    std::vector<std::string> lines;
    for (int r = 0; r < Rows(); ++r) {
        const WumbelinAttributes attribute = bodyParts[static_cast<std::size_t>(r)];
        lines.push_back(std::string(r == 0 ? "Upper" : "Lower") + " Hieroglyph Row: " +
                        WumbelinAttributesName(attribute));
        const auto& order = orders[static_cast<std::size_t>(r)];
        std::string names;
        // Same reversed direction as SolutionText, so the names line up with the digits of the
        // solution.
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            names += (names.empty() ? "" : " | ") + Wumbelin::GetTraitName(attribute, *it);
        lines.push_back(names);
        lines.push_back("");
        lines.push_back("");
    }
    return lines;
}

std::vector<std::vector<int>> ZerurAvedRule::Revealed(int level) const {
    // Rows start fully hidden, so the early return and a second row below level 2 need no further
    // work.
    std::vector<std::vector<int>> shown(static_cast<std::size_t>(Rows()), std::vector<int>(TRAITS, HIDDEN));
    if (level >= 3 || Rows() == 0) return shown;
    shown[0] = orders[0];
    // Works on the copy in shown, and leaves two of the five traits visible.
    if (level >= 1) ReplaceRandomItemsWith(shown[0], HIDDEN_PER_ROW, HIDDEN);
    if (level >= 2 && Rows() > 1) {
        shown[1] = orders[1];
        ReplaceRandomItemsWith(shown[1], HIDDEN_PER_ROW, HIDDEN);
    }
    return shown;
}

std::vector<std::vector<int>> ZerurAvedRule::AssignTiles(const std::vector<const Wumbelin*>& creatures) const {
    // Indexed by top position, then bottom position; each cell lists indices into creatures, in
    // the order given.
    std::array<std::array<std::vector<std::size_t>, TRAITS>, TRAITS> cells;
    for (std::size_t i = 0; i < creatures.size(); ++i) {
        const Wumbelin& w = *creatures[i];
        // A row that doesn't exist counts as position 0, so a one-row rule groups by the top
        // position alone.
        const int top = Rows() > 0 ? PositionOf(0, w) : 0;
        const int bottom = Rows() > 1 ? PositionOf(1, w) : 0;
        cells[static_cast<std::size_t>(top)][static_cast<std::size_t>(bottom)].push_back(i);
    }
    std::vector<std::vector<int>> tiles(creatures.size());
    // If three creatures share cell (0,1) and two share (2,0), the first three each get tiles
    // 0,1,2 and the other two get 3,4. Empty cells leave start where it is.
    int start = 0;
    for (const auto& column : cells)
        for (const auto& group : column) {
            std::vector<int> run(group.size());
            std::iota(run.begin(), run.end(), start);
            for (std::size_t member : group) tiles[member] = run;
            start += static_cast<int>(group.size());
        }
    return tiles;
}

std::vector<WumbelinAttributes> ZerurAvedRule::Differences(const Wumbelin& a, const Wumbelin& b) const {
    std::vector<WumbelinAttributes> differ;
    for (WumbelinAttributes attribute : bodyParts)
        if (a.GetTraitValue(attribute) != b.GetTraitValue(attribute)) differ.push_back(attribute);
    return differ;
}

void ReplaceRandomItemsWith(std::vector<int>& list, int replaceCount, int replaceValue) {
    std::vector<int> positions(list.size());
    std::iota(positions.begin(), positions.end(), 0);
    ListEx::Randomize(positions);
    // The clamp to 0 must come before the cast, because a negative count would become a huge
    // unsigned one and overwrite the whole list.
    const std::size_t count = std::min(positions.size(), static_cast<std::size_t>(std::max(0, replaceCount)));
    for (std::size_t k = 0; k < count; ++k) list[static_cast<std::size_t>(positions[k])] = replaceValue;
}

std::string MismatchText(const std::vector<WumbelinAttributes>& differences) {
    std::string text = "Mismatch";
    for (std::size_t i = 0; i < differences.size(); ++i)
        text += (i ? "_AND_" : "_") + WumbelinAttributesName(differences[i]);
    if (differences.size() == 1) text += "_ONLY";
    return text;
}

}  // namespace wbn

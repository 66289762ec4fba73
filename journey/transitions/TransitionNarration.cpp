/*
 * Maps a transition's situation to a list of narration file names and draws one of them. The
 * candidate functions choose the list from the narration kind and, for some stops, the level or
 * the path; Pick makes the draw. Map stops that depend on the kind alone sit in the FixedStops
 * table, and the rest are handled by the switch in MapTransitionCandidates. Apart from that
 * constant table nothing is kept between calls.
 */
#include "journey/transitions/TransitionNarration.h"

#include "platform/object/Random.h"

namespace wbn::TransitionNarration {

using Lines = std::vector<std::string>;

namespace {

// Groups the kinds that share a stop's middle set of lines. LEVEL1 is tested separately before
// this, and whatever is left takes the generic set.
bool IsOther(NarrationType type) {
    return type == NarrationType::LEVEL2_FIRST || type == NarrationType::LEVEL2_SECOND ||
           type == NarrationType::PRACTICE;
}

// A stop whose lines depend only on the narration kind.
struct StopLines {
    Module next;
    Lines level1, other, generic;
};

const std::vector<StopLines>& FixedStops() {
    // Built on the first call and kept for the whole run, which is why ByType may return
    // references into it.
    static const std::vector<StopLines> stops = {
        {Module::RizudEzerArira, {"MapTrans1b"}, {"MapTrans1b"}, {"MapTrans1a", "MapTrans1b", "MapTrans1c"}},
        {Module::DovavOzav, {"MapTrans2a"}, {"MapTrans2b"}, {"MapTrans2b", "MapTrans2c"}},
        {Module::ZirovuzArad, {"MapTrans1c", "MapTrans2c"}, {"MapTrans1c", "MapTrans2c"}, {"MapTrans1c", "MapTrans2c"}},
        {Module::Ferryboat, {"MapTrans3b"}, {"MapTrans3c"}, {"MapTrans3a", "MapTrans3b", "MapTrans3c", "MapTrans3d"}},
        // The first-level line is spelt with a small "t"; both spellings have their sound.
        {Module::Toads, {"Maptrans4b"}, {"MapTrans4c"}, {"MapTrans4a", "MapTrans4b", "MapTrans4c", "MapTrans4d"}},
        {Module::RuvazUzuz, {"MapTrans5b"}, {"MapTrans5b"}, {"MapTrans5a", "MapTrans5b", "MapTrans5d"}},
        {Module::VivurIzudivur, {"MapTrans7b"}, {"MapTrans7b"}, {"MapTrans7a", "MapTrans7b", "MapTrans7c"}},
        {Module::DezuvurAzer, {"MapTrans8b"}, {"MapTrans8b"}, {"MapTrans8a", "MapTrans8b", "MapTrans8c"}},
        {Module::ZerurAved, {"MapTrans9b"}, {"MapTrans9b"}, {"MapTrans9a", "MapTrans9b", "MapTrans9c"}},
        {Module::ZozuzidivureRedid, {"MapTrans11b"}, {"MapTrans11b"}, {"MapTrans11a", "MapTrans11b", "MapTrans11c"}},
    };
    return stops;
}

// For Ferryboat, LEVEL1 gives MapTrans3b, PRACTICE gives MapTrans3c, and GENERIC gives a draw
// among four lines.
const Lines& ByType(const StopLines& stop, NarrationType type) {
    if (type == NarrationType::LEVEL1) return stop.level1;
    if (IsOther(type)) return stop.other;
    return stop.generic;
}

}  // namespace

Lines DepartureCandidates(NarrationType type, int level) {
    if (type == NarrationType::LEVEL1) return {"Transition1A"};
    if (IsOther(type)) return {"Transition1E"};
    // Only the generic draw looks at the level: at level 3 Transition1E drops out and five lines
    // remain, each with a chance of 1 in 5.
    if (level == 3) return {"Transition1A", "Transition1B", "Transition1C", "Transition1D", "Transition1F"};
    return {"Transition1A", "Transition1B", "Transition1C", "Transition1D", "Transition1E", "Transition1F"};
}

Lines RoadCandidates(NarrationType type) {
    if (type == NarrationType::GENERIC) return {"Transition2A", "Transition2B", "Transition2C", "Transition2D"};
    return {"Transition2A"};
}

Lines MapTransitionCandidates(Module next, NarrationType type, int level, int pathIndex) {
    // The table is searched first, so a module listed there never reaches the switch. A stop that
    // starts to depend on level or path has to leave the table before a case for it takes effect.
    for (const StopLines& stop : FixedStops())
        if (stop.next == next) return ByType(stop, type);
    switch (next) {
        case Module::Ravezu:
            // The level matters only for the generic kind here; level 2 leaves out MapTrans6c.
            if (type != NarrationType::GENERIC) return {"MapTrans6b"};
            if (level == 2) return {"MapTrans6a", "MapTrans6b", "MapTrans6d"};
            return {"MapTrans6a", "MapTrans6b", "MapTrans6c", "MapTrans6d"};
        case Module::VivireDirodiz:
            if (type == NarrationType::LEVEL1) return {"MapTrans10c"};
            // Here the level matters only for the kinds in IsOther: PRACTICE gives MapTrans10b at
            // level 0 and MapTrans10c from level 1 on.
            if (IsOther(type)) return {level == 0 ? "MapTrans10b" : "MapTrans10c"};
            return {"MapTrans10a", "MapTrans10b", "MapTrans10c", "MapTrans10d"};
        case Module::ZizadAdar:
            // This stop ignores kind and level and goes by the path alone. A path other than 1 or
            // 2 has no lines, and Pick then returns "".
            if (pathIndex == 1) return {"MapTrans3d", "MapTrans4d", "MapTrans5d"};
            if (pathIndex == 2) return {"MapTrans6d", "MapTrans7c", "MapTrans8c"};
            return {};
        default: return {};
    }
}

std::string Pick(const Lines& candidates) {
    // Without this check the draw below would index into an empty list.
    if (candidates.empty()) return "";
    // The index has to stay below the size, so this relies on Range leaving out its upper bound:
    // four candidates give 0 to 3.
    return candidates[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(candidates.size())))];
}

}  // namespace wbn::TransitionNarration

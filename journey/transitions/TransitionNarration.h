#pragma once
// Which narration line a transition plays: picked by the next stop, the kind
// of narration the player's history calls for (NarrationTypes) and the path's
// level. Where several lines fit, one is drawn with equal chance from the
// engine's shared generator. The results are file names; the scenes put them
// under their narration folders.
#include <string>
#include <vector>

#include "core/records/Module.h"
#include "shell/NarrationTypes.h"

namespace wbn::TransitionNarration {

inline constexpr const char* NARRATOR_FOLDER = "audio/narrator/";
inline constexpr const char* MAP_TRANSITION_FOLDER = "audio/narrator/mapinterstitial/";

// The lines that may be drawn (one entry: that line; none: no line).
std::vector<std::string> DepartureCandidates(NarrationType type, int level);
std::vector<std::string> RoadCandidates(NarrationType type);
std::vector<std::string> MapTransitionCandidates(Module next, NarrationType type, int level, int pathIndex);

// One of the candidates with equal chance; "" when there are none.
std::string Pick(const std::vector<std::string>& candidates);

}  // namespace wbn::TransitionNarration

/*
 * Turns faces, pegs and creatures into clip labels and recorded motions, and starts them. Peg
 * losses and the collapse both run through PlayAnimation, which lets the clip play alone or has
 * the shared sync play it with a creature. For a creature to be thrown back it must be put on that
 * sync before the peg call. Crossings go round all this with a sync of their own.
 */
#include "puzzles/zodidivo_zavidi/BridgeAnimationController.h"

#include <algorithm>

#include "actors/CustomAnimationUpdate.h"
#include "actors/CustomWumbelinAnimationSync.h"
#include "actors/WumbelinController.h"
#include "platform/object/Log.h"
#include "platform/object/Random.h"

namespace wbn {

using namespace platform;

// The order must match BridgeAnimationFrames: two entries a peg put face 1 at 0 to 11, face 2 at
// 12 to 23 and the collapse at 24 and 25.
std::vector<std::string> BridgeAnimationController::DefaultFrameLabels() {
    std::vector<std::string> labels;
    for (int face = 1; face <= 2; ++face)
        for (int peg = 1; peg <= PEG_COUNT; ++peg) {
            const std::string label = "face" + std::to_string(face) + "_peg" + std::to_string(peg);
            labels.push_back(label);
            labels.push_back(label + "_end");
        }
    labels.push_back("bridges_collapse");
    labels.push_back("bridges_collapse_end");
    return labels;
}

// An index outside the table, None included, gives an empty label instead of an invalid read.
std::string BridgeAnimationController::LabelAt(int frame) const {
    if (frame < 0 || frame >= static_cast<int>(_animationFrameLabels.size())) return "";
    return _animationFrameLabels[static_cast<std::size_t>(frame)];
}

void BridgeAnimationController::PlayAnimation(int startFrame, int endFrame, ClipCallback onDone) {
    const std::string start = LabelAt(startFrame);
    const std::string end = endFrame == -1 ? std::string() : LabelAt(endFrame);
    CustomWumbelinAnimationSync* sync = _customWumbelinAnimationSync.get();
    if (sync) sync->SetAnimationBeginFrameName(start, "");
    const int feet = sync ? sync->GetSyncedWumbelinFootValue() : -1;
    // A negative foot value covers both a missing sync and a sync without a creature; the clip
    // then plays alone between its labels.
    if (feet < 0) {
        GoToAndPlay(start, end, false, std::move(onDone));
        return;
    }
    const int r = Random::Range(0, 2);
    // With r at 0 or 1, a start below 12 picks entry 1 or 2 (the bridge1 failures) and a later
    // start picks 4 or 5 (the bridge2 failures). These numbers depend on the order of
    // _wumbelinBridgeAnimations.
    const int animation = startFrame < static_cast<int>(BridgeAnimationFrames::Face2_Peg1) ? r + 1 : r + 4;
    sync->LoadDataForAnimation(GetAnimationSetFromFoot(feet),
                               _wumbelinBridgeAnimations[static_cast<std::size_t>(animation)], false, nullptr);
    // The sync takes over onDone here; the end label is used only when the clip plays alone.
    sync->SyncAndPlay(std::move(onDone));
}

void BridgeAnimationController::PlayPegAnimation(int face, int peg, ClipCallback onDone) {
    if (peg < 1 || peg > PEG_COUNT) {
        Log::Error("Cannot play animation, peg number " + std::to_string(peg) + " not found.");
        // Held to a peg there is, so that a creature on the sync is never left on the bridge.
        peg = std::clamp(peg, 1, PEG_COUNT);
    }
    // Any face other than 1 is taken as face 2.
    const int base = face == 1 ? static_cast<int>(BridgeAnimationFrames::Face1_Peg1)
                               : static_cast<int>(BridgeAnimationFrames::Face2_Peg1);
    // Each peg has a start and an end label, so peg 3 of face 2 starts at 12 + 2 * 2 = 16 and ends
    // at 17.
    const int start = base + 2 * (peg - 1);
    PlayAnimation(start, start + 1, std::move(onDone));
}

void BridgeAnimationController::PlayFace1PegAnimation(int peg, ClipCallback onDone) {
    PlayPegAnimation(1, peg, std::move(onDone));
}

void BridgeAnimationController::PlayFace2PegAnimation(int peg, ClipCallback onDone) {
    PlayPegAnimation(2, peg, std::move(onDone));
}

void BridgeAnimationController::PlayBridgesCollapseAnimation(ClipCallback onDone) {
    // Must come before PlayAnimation, which looks at the sync; a creature left there would send
    // the collapse down the failure branch, where 24 counts as face 2.
    ClearSyncedWumbelin();
    PlayAnimation(static_cast<int>(BridgeAnimationFrames::Bridges_Collapse),
                  static_cast<int>(BridgeAnimationFrames::Bridges_Collapse_End), std::move(onDone));
}

void BridgeAnimationController::PlayCrossing(WumbelinController* wc, WumbelinBridgeAnimations animation,
                                             ClipCallback onDone) {
    // A separate sync leaves the bridge's own one, and any creature on it, undisturbed. The bridge
    // keeps no pointer to it; it is handed on to the update object below.
    auto crossing = CustomWumbelinAnimationSync::Create();
    // The creature has to be set before its foot value is read, since that value picks the data
    // set.
    crossing->SetSyncedWumbelinController(wc);
    const int feet = crossing->GetSyncedWumbelinFootValue();
    crossing->LoadDataForAnimation(GetAnimationSetFromFoot(feet),
                                   _wumbelinBridgeAnimations[static_cast<std::size_t>(animation)], false, nullptr);
    CustomAnimationUpdate::StartCustomAnimationUpdateObject(crossing, CROSSING_FPS, std::move(onDone));
}

void BridgeAnimationController::PlayUpperBridgeWumbelinCrossAnimation(WumbelinController* wc, ClipCallback onDone) {
    PlayCrossing(wc, WumbelinBridgeAnimations::Bridge2_Success, std::move(onDone));
}

void BridgeAnimationController::PlayLowerBridgeWumbelinCrossAnimation(WumbelinController* wc, ClipCallback onDone) {
    PlayCrossing(wc, WumbelinBridgeAnimations::Bridge1_Success, std::move(onDone));
}

void BridgeAnimationController::SyncWumbelinToBridge(WumbelinController* wc) {
    if (_customWumbelinAnimationSync) _customWumbelinAnimationSync->SetSyncedWumbelinController(wc);
}

void BridgeAnimationController::ClearSyncedWumbelin() {
    if (_customWumbelinAnimationSync) _customWumbelinAnimationSync->ClearSyncedWumbelinController();
}

// The foot value is the index into _animationSetNames, so the list's order matters: 0 gives the
// wheels set and 4 the skates set.
std::string BridgeAnimationController::GetAnimationSetFromFoot(int feet) const {
    if (feet < 0 || feet >= static_cast<int>(_animationSetNames.size())) {
        Log::Error("No bridge animation set for feet " + std::to_string(feet));
        return "";
    }
    return _animationSetNames[static_cast<std::size_t>(feet)];
}

void BridgeAnimationController::SetSyncAnimationName(const std::string& label) {
    if (_customWumbelinAnimationSync) _customWumbelinAnimationSync->SetAnimationBeginFrameName(label, "");
}

// The number is an index into the label table, not a frame of the clip: 24 stops at
// "bridges_collapse".
void BridgeAnimationController::GotoFrame(int frame) { GoToAndStop(LabelAt(frame)); }

}  // namespace wbn

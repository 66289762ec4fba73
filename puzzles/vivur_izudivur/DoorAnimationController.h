#pragma once
// A hotel door's clip: the door in one of three looks (1 to 3; look 0 is the
// opened door) with the platform in front of it that a dropped creature stands
// on. Ranges, each from its label to the label + "_end":
//   door{k}_closed       the closed door, platform out (a single frame, k 1..3)
//   door{k}_open         the door swings open (k 1..3)
//   door{k}_reject       the platform folds away (k 0..3; 0 on an open door)
//   platform{k}_extend   the platform comes out again (k 0..3)
//
// Contracts:
// - A refused creature falls with the reject range: its recording (by feet,
//   "reject_row" + row + 1) is synced to the clip, so it lands as the
//   platform folds; the recording raises "ouchEvent" on the clip on landing,
//   which sounds the creature's Ouch while this controller listens. A
//   retraction without a fall drops that listener first, for good.
// - The listener is on the clip from InitMovieClip (the start step) to
//   CleanupMovieClip (the teardown step).
// - InitAppearance stops the clip on the closed frame of its look.
#include <array>
#include <memory>
#include <string>

#include "actors/SortedEntityAnimationController.h"
#include "platform/object/Event.h"

namespace wbn {

class CustomWumbelinAnimationSync;
class WumbelinController;

class DoorAnimationController : public SortedEntityAnimationController {
public:
    static constexpr int MIN_DOOR_TYPE = 1;
    static constexpr int MAX_DOOR_TYPE = 3;
    static constexpr const char* closedFrame = "door{0}_closed";
    static constexpr const char* rejectFrame = "door{0}_reject";
    static constexpr const char* openFrame = "door{0}_open";
    static constexpr const char* platformExtendFrame = "platform{0}_extend";
    static constexpr const char* OUCH_EVENT = "ouchEvent";
    static constexpr std::array<const char*, 5> _animationSetNames = {
        "wbn_izudivur_wheels", "wbn_izudivur_propeller", "wbn_izudivur_spring", "wbn_izudivur_shoes",
        "wbn_izudivur_skates"};

    // Editor-set: the player of the fall, synced to this clip (one is made at the start step when none).
    std::shared_ptr<CustomWumbelinAnimationSync> customWumbelinAnimationSync;

    int DoorType() const { return _doorType; }
    int DoorRow() const { return _doorRow; }
    WumbelinController* CurrentWumbelin() const { return _currentWumbelin.get(); }
    bool ListensForOuch() const { return ouchToken_ != 0; }

    void InitMovieClip() override;
    void CleanupMovieClip() override;
    void OnOuch(const platform::ClipEvent& e);

    void InitAppearance(int row, bool randomizeAppearance);
    void PlayWumbelinFallDown(WumbelinController* view, bool doorIsOpened, ClipCallback callback);
    void RetractPlatform(bool doorIsOpened);
    void ReextendPlatform(bool doorIsOpened);
    void PlayDoorOpen(ClipCallback callback);
    // The recording set for a feet trait; "" (with an error) outside 0 to 4.
    static std::string GetAnimationSetFromFoot(int foot);
    // A label format with its look filled in ("door{0}_reject", 2: "door2_reject").
    static std::string Label(const char* format, int look);

private:
    void ListenForOuch();
    void StopListeningForOuch();
    void PlayRange(const std::string& label, ClipCallback callback);

    int _doorType = MIN_DOOR_TYPE;
    int _doorRow = 0;
    platform::Ref<WumbelinController> _currentWumbelin;
    platform::Ref<platform::MovieClip> ouchClip_;
    platform::EventToken ouchToken_ = 0;
};

}  // namespace wbn

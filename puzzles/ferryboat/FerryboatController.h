#pragma once
// The Ferryboat: the party waits on a dock beside a ferry, and the player drags
// creatures onto the ferry's seats. A creature may sit down only if it shares a
// trait with every creature already on a neighbouring seat (each level has its
// own boat, seats and neighbours; the rule is the same at every level). The
// captain welcomes the party, comments on good seatings now and then, and
// throws a creature that breaks the rule off the boat; it rides back to the
// dock by one of three rides (falling onto the dock, falling into the water and
// walking back, or being fished out of the water by the captain). The leave
// arrow sails the seated creatures away; whoever stands on the dock stays.
//
// Contracts beyond the frame (PuzzleController.h):
// - Dragging is off until both the walk-in and the enter cue have ended; each
//   release onto a seat turns it off for everybody and a good seating turns it
//   on again at once; a rejection keeps it off until the creature has landed
//   on the dock, and its end always gives it back (unless the party is leaving).
// - The leave arrow is on exactly while a seat is filled, checked after every
//   change of the seats (a pick-up, a release, an ejection), so that the boat
//   never sails with nobody on it. A press during a rejection starts the
//   departure once the creature has landed, unless the ejection emptied the
//   boat: then the departure is called off and the arrow stays off.
// - The inactivity timeout makes the captain grumble (WAITING), but never
//   while a rejection or the departure runs: a new animation would cut his
//   running one short, and the rejection or the departure would never end.
// - The welcome's ANIMATION_END record is written when the welcome ends, or
//   when another of the captain's animations cuts it short.
// - Views are children of this controller; at departure the seated ones become
//   children of the boat, which then moves _boatTravelSpeed units in x a frame.
#include <memory>
#include <string>
#include <vector>

#include "platform/object/Event.h"
#include "platform/object/Object.h"
#include "platform/object/Routine.h"
#include "puzzles/ferryboat/CaptainAnimationController.h"
#include "puzzles/ferryboat/FerryboatRules.h"
#include "puzzles/frame/PuzzleController.h"

namespace wbn {

class BoatConfiguration;
class BoatSpotMarker;
class SortedEntityAnimationController;

class FerryboatController : public PuzzleController {
public:
    using IncorrectSequenceType = ferryboat::IncorrectSequenceType;
    using AnimationType = CaptainAnimationController::AnimationType;

    static constexpr int INTRO_WALKING_WUMBELINS = 4;
    static constexpr int PICKUP_SORTING_ORDER = 100;
    static constexpr const char* DEFAULT_SORTING_LAYER = "Midground";
    static constexpr const char* SEATED_SORTING_LAYER = "Wumbelin";
    static constexpr const char* DOCK_TARGET_NAME = "Dock";
    static constexpr const char* ENTER_CUE = "audio/sfx/EnterEQ";
    // Intro slots where the water ride (18, else 19) and the fishing ride (17, else 19) land.
    static constexpr int FISHING_LANDING_SLOT = 17;
    static constexpr int WATER_LANDING_SLOT = 18;
    static constexpr int SHARED_LANDING_SLOT = 19;
    static constexpr int START_DATA_COUNT = 9;
    static constexpr float FLY_UP_HEIGHT = 1536;
    static constexpr float FISHING_FLY_RIGHT = 1000;
    static constexpr float FISHING_FLY_UP_TIME = 1.25f;
    static constexpr float FLY_UP_TIME = 1.0f;
    static constexpr float FALL_TIME = 1.0f;
    static constexpr float FISHING_TILT = -30;
    static constexpr float FISHING_HANG = -90;
    static constexpr float FISH_OUT_FLIGHT_TIME = 0.4f;
    static constexpr float SIT_ON_BUTT_TIME = 1.5f;

    // Editor-set (besides the frame's intro group and spawn point).
    platform::Ref<DestinationGroup> _otherWumbelinsOnDock;
    float _acceptableDistanceFromSlot = 50;
    std::vector<platform::Ref<BoatConfiguration>> _boatConfigurations;  // by level
    platform::Ref<SortedEntityAnimationController> _ripplesAnimation;
    platform::Ref<SortedEntityAnimationController> _backgroundRipplesAnimations;
    platform::Ref<CaptainAnimationController> _captain;
    platform::Ref<SortedEntityAnimationController> _splashAnimation;
    platform::Ref<platform::GameObject> _shorePoint;
    platform::Ref<platform::GameObject> _exitPoint;
    platform::Ref<platform::GameObject> _fishingStartPoint;
    platform::Ref<platform::GameObject> _fishingMidPoint;
    platform::Ref<platform::GameObject> _boatContainer;
    float _boatTravelSpeed = 1.5f;

    FerryboatController();

    // ---- State, for the scene and its tests ----
    int PuzzleLevel() const { return _puzzleLevel; }
    BoatConfiguration* Boat() const { return _boatConfiguration.get(); }
    DestinationGroup* Seats() const { return _seatsDestinationGroup.get(); }
    bool WalkingIn() const { return _walkingIn; }
    bool IntroSFXPlaying() const { return _introSFXPlaying; }
    bool RejectionInProgress() const { return _rejectionInProgress; }
    bool BoatIsMoving() const { return _boatIsMoving; }
    WumbelinController* IncorrectWumbelin() const { return _incorrectWumbelin.get(); }
    IncorrectSequenceType CurrentIncorrectSequenceType() const { return _currentIncorrectSequenceType; }
    int NumCorrectBeforeNextResponse() const { return _numCorrectBeforeNextResponse; }
    bool WelcomePlaying() const { return welcomePlaying_; }
    // What EnableDragging last gave everybody.
    bool DraggingOn() const { return draggingOn_; }
    // The seat's drop target by seat number; none for a seat the boat lacks.
    DropTargetController* SeatTarget(int seat) const;
    // The seat's marker by seat number; none for a seat the boat lacks.
    BoatSpotMarker* SeatMarker(int seat) const;

    // ---- The puzzle's operations ----
    void EnableDragging(bool enabled);
    void UpdateDropTargetStates();
    void PlayCorrectSequence();
    void PlayIncorrectSequence();
    void MoveUnsortedWumbelinsToDestinationGroup();
    void DepthSortAllWumbelinsOnDock();
    void DoTimeout() override;
    void OnShowCaption(const std::string& file);
    void OnHideCaption(const std::string& file);

protected:
    void MakePuzzleObjects() override;
    void SetUpView(WumbelinController& view) override;
    void OnStarted() override;
    platform::Routine PostStart() override;
    void OnIntroWalkEnded() override;
    std::vector<std::string> PuzzleStartData() override;
    bool PuzzleUpdate() override;
    bool DraggingAllowed() const override { return draggingOn_; }  // for the frame's walkers
    void OnWumbelinPickedUp(WumbelinController* wc) override;
    void OnWumbelinDropped(WumbelinController* wc, DropTargetController* target) override;
    void OnDestroy() override;

    void BeginExitSequence() override;
    std::vector<int> CollectLostIds() override;
    PuzzleExitValues ExitValues(const std::vector<int>& lostIds) override;
    bool PuzzleOver() const override;
    PuzzleExitValues PracticeEndValues(bool appQuit) override;

private:
    // ---- Start ----
    void ChooseBoat();
    void ListenToCaptain();
    void SetUpWater();

    // ---- Intro ----
    void PlayIntroSequence();
    void OnIntroDone();
    void PlayWelcome();
    void WelcomeComplete();
    // Every captain animation but the welcome goes through here, which ends a welcome cut short.
    CaptainAnimationController* CaptainCutsIn();

    // ---- Releases ----
    void SitDown(WumbelinController* wc, BoatSpotMarker& seat, PuzzleRecord& drop);
    void PutOnDock(WumbelinController* wc);
    void ReturnUnplaced(WumbelinController* wc);
    bool OverOccupiedSeat(const WumbelinController& wc) const;
    std::vector<ferryboat::Neighbour> NeighboursOf(const BoatSpotMarker& seat) const;
    void UpdateLeaveArrow();
    int FilledSeats() const;

    // ---- The ride back to the dock ----
    void OnRejectDone();
    void DoWumbelinEject();
    void FlyUp();
    void FlyUpDone();
    void FallOntoDock();
    void FallOntoDockComplete();
    void FallIntoWater();
    void FallIntoWaterDone();
    void DoSplashAnimation();
    void OnSplashDone();
    void WalkOffscreen();
    void WalkOffscreenDone();
    void DoFishingSequence();
    void BeginWumbelinFishOut();
    platform::Routine SitOnButt();
    void IncorrectSequenceComplete();
    // Joins the intro group's free slot (a landing slot, or one at random) and its custom order.
    void JoinIntroSlot(WumbelinController& wc, int slot);
    int LandingSlot(int first) const;
    // The custom sorting order of an intro slot.
    int CustomOrder(int slot) const;

    // ---- Leaving ----
    void BeginBoatMotion();

    std::vector<platform::Ref<DropTargetController>> SeatTargets() const;
    static platform::Vector3 PointOf(const platform::Ref<platform::GameObject>& point);

    bool _walkingIn = false;
    bool _introSFXPlaying = false;
    platform::Ref<DestinationGroup> _seatsDestinationGroup;
    platform::Ref<BoatConfiguration> _boatConfiguration;
    int _puzzleLevel = 0;
    int _numCorrectBeforeNextResponse = 0;
    platform::Ref<WumbelinController> _incorrectWumbelin;
    int _incorrectSeatIndex = -1;
    IncorrectSequenceType _currentIncorrectSequenceType = IncorrectSequenceType::DOCK;
    bool _rejectionInProgress = false;
    bool _boatIsMoving = false;
    int _traceHavenPickupLocation = 0;

    bool draggingOn_ = false;
    bool welcomePlaying_ = false;  // the welcome's end (and its record) is still to come
    platform::Ref<CaptainAnimationController> listenedCaptain_;
    platform::EventToken captionStartToken_ = 0;
    platform::EventToken captionStopToken_ = 0;
    platform::EventToken walkBackToken_ = 0;
};

}  // namespace wbn

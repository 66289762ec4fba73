#pragma once
// The ferry's captain: one clip that holds every animation he plays, each a
// labelled range from a start label to that label + "_end". He welcomes the
// party, comments on good seatings, rejects, ejects, fishes a creature out of
// the water, grumbles when nobody plays and finally pushes off with the boat.
//
// Contracts:
// - PlayAnimationOfType picks a label of the type's list: the specific index
//   when it lies in the list, else a random one (drawn either way); FISHOUT
//   plays "fish_WBN_out"; a type outside the list plays nothing.
// - Every animation plays once and replaces the one that plays, together with
//   its pending completion; a request for the very range still playing is
//   ignored (the running animation plays on and the new callback is dropped).
// - A new animation that cuts a running one short stops the captain's own
//   line (the sounds of his clip); other sounds play on.
// - The clip events "EjectEvent", "PushOffEvent" and "FlingEvent" call the
//   callback last stored by PlayEjectAnimation, PlayExitAnimation and
//   PlayFishOutAnimation; with none stored they do nothing. A stored callback
//   stays until the same operation stores another.
// - The three listeners are on the clip from InitMovieClip (the start step) to
//   CleanupMovieClip (the teardown step).
#include <string>
#include <vector>

#include "actors/SortedEntityAnimationController.h"
#include "platform/object/Event.h"

namespace wbn {

class CaptainAnimationController : public SortedEntityAnimationController {
public:
    enum class AnimationType {
        INTRO = 0,
        ACCEPT_FIRST = 1,
        ACCEPT = 2,
        REJECT = 3,
        SPLASH = 4,
        TWO_IN_ONE = 5,
        WAITING = 6,
        FISHOUT = 7,
    };

    static constexpr const char* EJECT_EVENT = "EjectEvent";
    static constexpr const char* PUSH_OFF_EVENT = "PushOffEvent";
    static constexpr const char* FLING_EVENT = "FlingEvent";

    std::vector<std::string> intro{"intro1", "intro2", "intro3", "intro4"};
    std::vector<std::string> accept_first{"accept1"};
    std::vector<std::string> accept{"accept2", "complete1"};
    std::vector<std::string> reject{"reject1", "reject2", "reject3", "reject4", "reject5",
                                    "reject6", "reject7", "reject8", "reject9"};
    std::vector<std::string> eject{"eject1", "eject2"};
    std::vector<std::string> splashFollowup{"wbn_splash_followUp1", "wbn_splash_followUp2", "wbn_splash_followUp3",
                                            "wbn_splash_followUp4", "wbn_splash_followUp5"};
    std::vector<std::string> twoWBNoneSeat{"twoWBN_oneSeat_1", "twoWBN_oneSeat_2", "reject10"};
    std::vector<std::string> waitingTooLong{"waitingTooLong1", "waitingTooLong2", "waitingTooLong3",
                                            "waitingTooLong4"};
    static constexpr const char* fishOut = "fish_WBN_out";
    static constexpr const char* exit = "exit";

    // specificIndex -1 (or one outside the list) asks for a random label.
    void PlayAnimationOfType(AnimationType type, ClipCallback callback, int specificIndex = -1);
    void PlayEjectAnimation(ClipCallback ejectCallback, ClipCallback finalCallback);
    void PlayExitAnimation(ClipCallback pushOffCallback, ClipCallback finalCallback);
    void PlayFishOutAnimation(ClipCallback fishOutCallback, ClipCallback finalCallback);

    // The labels a type plays from; none for FISHOUT and for a type outside the list.
    const std::vector<std::string>* LabelsOf(AnimationType type) const;
    // The start label of the range now watched; "" when none.
    std::string PlayingLabel();

    void InitMovieClip() override;
    void CleanupMovieClip() override;

private:
    void PlayLabel(const std::string& label, ClipCallback callback);
    void StopOwnLines();
    void OnEject();
    void OnPushOff();
    void OnFishOut();

    ClipCallback _ejectCallback;
    ClipCallback _pushOffCallback;
    ClipCallback _fishOutCallback;

    struct Listener {
        const char* name;
        platform::EventToken token = 0;
    };
    std::vector<Listener> listeners_;
    platform::Ref<platform::MovieClip> listenedClip_;
};

}  // namespace wbn

#pragma once
// A cave troll: its clip, its trigger regions on the paths it guards, and
// what it does when the creature being judged walks into them.
//
// The puzzle arms a troll for one creature (EnableTriggerRegions) with a mode
// and a prepared record (ResponseEvent); the refusing troll also gets the
// ride's name (PathAnimationName). Only that creature's own hit area entering a
// region sets the troll off: nothing else (another creature walking past, a
// creature being dragged over it, the scene's drag bounds) does. At that
// moment the troll logs its record and its regions go off, so it reacts once
// per arming.
// - Accept mode: now and then (half of the time) a random accept clip.
// - Reject mode: stomp; then the path roll on the troll's clip while the
//   creature is rolled back along the path in step with the path's clip (the
//   ride of its feet's recorded set); then the creature faces front while the
//   troll plays a refusal; then SendWumbelinBackToGroup hands it to the puzzle
//   at the holding area of the ride (each character's table), which counts
//   the rejection. A ride the table does not know sends it back to its start
//   slot.
// - Missing labels never stall the flow: an intro, outro or refusal without
//   clips calls back at once, an accept without clips does nothing.
// - The clip's spoken lines show their captions while they play.
//
// Four characters derive from this, each with its own label lists:
// Rerezavedod, Dozo (Onyx), Zurorav (Crystal) and Vorazir (Ferrous); only Dozo
// and Zurorav have outros.
#include <memory>
#include <string>
#include <vector>

#include "actors/SortedEntityAnimationController.h"
#include "core/records/WBNLogData.h"
#include "platform/input/Physics2D.h"
#include "platform/object/Object.h"

namespace wbn {

class CustomWumbelinAnimationSync;
class PathAnimationController;
class WumbelinController;

// Label lists of a troll character; none (nullptr) where the character has no such clips.
using TrollLabels = std::vector<std::string>;
// stem1, stem2, ... stemN.
TrollLabels Numbered(const std::string& stem, int count);

class CaveTrollAnimationController : public SortedEntityAnimationController, public platform::TriggerHandler2D {
public:
    static constexpr float k_acceptPlayChance = 0.5f;
    static constexpr float k_rejectPlayChance = 1.0f;

    // Editor-set.
    std::shared_ptr<CustomWumbelinAnimationSync> _customWumbelinAnimationSync;
    platform::Ref<PathAnimationController> _pathAnimationController;
    std::vector<std::string> _animationSetNames{"wbn_RizudEzerArira_wheels", "wbn_RizudEzerArira_propeller",
                                                "wbn_RizudEzerArira_spring", "wbn_RizudEzerArira_shoes",
                                                "wbn_RizudEzerArira_skates"};

    // ---- What the puzzle arms the troll with ----
    // Sets the mode and switches every trigger region on, for the creature being judged.
    void EnableTriggerRegions(bool rejectWumbelin, WumbelinController* judged);
    void DisableTriggerRegions();
    void ResponseEvent(const WBNLogData& record) { _responseEvent = record; _hasResponse = true; }
    const std::string& PathAnimationName() const { return _pathAnimationName; }
    void PathAnimationName(const std::string& name) { _pathAnimationName = name; }
    WumbelinController* Wumbelin() const;
    void Wumbelin(WumbelinController* wc);
    bool HasPlayedIntro() const { return _introPlayed; }
    bool Rejecting() const { return _rejecting; }
    bool Armed() const;
    WumbelinController* Judged() const;

    // ---- Intros and outros ----
    void PlayRandomIntroAnimation(ClipCallback callback);
    bool HasOutroAnimation() const { return Outros() != nullptr; }
    void PlayRandomOutroAnimation(ClipCallback callback);

    // ---- The character's labels ----
    virtual const TrollLabels* Intros() const { return nullptr; }
    virtual const TrollLabels* Outros() const { return nullptr; }
    virtual const TrollLabels* Accepts() const { return nullptr; }
    virtual const TrollLabels* Rejects() const { return nullptr; }
    virtual std::string Stomp() const { return ""; }
    virtual std::string PathRoll() const { return ""; }
    virtual std::string Bite() const { return ""; }
    // Hands the ride's creature back to the puzzle; the base sends it to its start slot.
    virtual void SendWumbelinBackToGroup();

    // ---- Plays ----
    // The labelled range start to end (end "" = start + "_end") once, callback at its end.
    void PlayAnimation(const std::string& startLabel, const std::string& endLabel, ClipCallback callback);
    void PlayRandomAcceptAnimation();
    void PlayRandomRejectAnimation(ClipCallback callback);
    void LogResponseEvent();
    void TriggerRejectAnimations();
    void RejectAnimationFinished();
    // The ride in progress and the recorded set it plays (for tests); none between rides.
    const CustomWumbelinAnimationSync* Ride() const { return _ride.get(); }
    const std::string& RideSet() const { return _rideSet; }

    // ---- The engine's calls ----
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(platform::Collider2D* other) override;
    void OnShowCaption(const std::string& filename);
    void OnHideCaption(const std::string& filename);

protected:
    // One row of a character's ride table: the ride, and which holding area it ends at.
    enum class HoldingArea { UpperLeft, LowerLeft, UpperRight, LowerRight };
    struct RideRoute {
        const char* name;
        HoldingArea area;
    };
    // Routes the ride's creature by its ride name through the table (exact text); the base
    // operation for a name the table lacks.
    void SendBackByRide(const std::vector<RideRoute>& rides);

private:
    void PlayRandomLabel(const TrollLabels* labels, ClipCallback callback);
    bool IsJudged(const platform::Collider2D* other) const;

    platform::Ref<WumbelinController> _wumbelin;
    platform::Ref<WumbelinController> _judged;
    std::string _pathAnimationName;
    bool _rejecting = false;
    bool _introPlayed = false;
    std::vector<platform::Ref<platform::BoxCollider2D>> _triggers;
    WBNLogData _responseEvent{WBNLogEventType::ANIMATION_END};
    bool _hasResponse = false;
    std::shared_ptr<CustomWumbelinAnimationSync> _ride;
    std::string _rideSet;
    platform::EventToken showToken_ = 0;
    platform::EventToken hideToken_ = 0;
};

// The clip of a troll's path: the rides play their ranges on it.
class PathAnimationController : public SortedEntityAnimationController {};

// How many clips of each kind a troll character has, and whether it bites. No outros at all
// (outros < 0) differs from an empty list, which counts as having outros.
struct TrollCharacter {
    int intros = 0, accepts = 0, rejects = 0, outros = -1;
    bool bites = false;
};

// A troll character: its labels "intro1".."introN", "accept1".., "reject1".., "end1".. as its
// table says, "stomp", "pathRoll" and maybe "bite". Each character adds its ride table.
class CaveTrollCharacter : public CaveTrollAnimationController {
public:
    explicit CaveTrollCharacter(const TrollCharacter& c);
    const TrollLabels* Intros() const override { return &_intros; }
    const TrollLabels* Outros() const override { return hasOutros_ ? &_outros : nullptr; }
    const TrollLabels* Accepts() const override { return &_accepts; }
    const TrollLabels* Rejects() const override { return &_rejects; }
    std::string Stomp() const override { return "stomp"; }
    std::string PathRoll() const override { return "pathRoll"; }
    std::string Bite() const override { return bites_ ? "bite" : ""; }

private:
    TrollLabels _intros, _accepts, _rejects, _outros;
    bool hasOutros_ = false;
    bool bites_ = false;
};

// Rerezavedod: five intros, eight accepts, eight refusals, a bite; no outro.
class CavesRerezavedodAnimationController : public CaveTrollCharacter {
public:
    CavesRerezavedodAnimationController() : CaveTrollCharacter({5, 8, 8, -1, true}) {}
    void SendWumbelinBackToGroup() override;
};

// Dozo: three intros, six accepts, four refusals, one outro.
class CavesOnyxAnimationController : public CaveTrollCharacter {
public:
    CavesOnyxAnimationController() : CaveTrollCharacter({3, 6, 4, 1, false}) {}
    void SendWumbelinBackToGroup() override;
};

// Zurorav: five intros, eleven accepts, six refusals, seven outros, a bite.
class CavesCrystalAnimationController : public CaveTrollCharacter {
public:
    CavesCrystalAnimationController() : CaveTrollCharacter({5, 11, 6, 7, true}) {}
    void SendWumbelinBackToGroup() override;
};

// Vorazir: four intros, six accepts, eight refusals; no outro.
class CavesFerrousAnimationController : public CaveTrollCharacter {
public:
    CavesFerrousAnimationController() : CaveTrollCharacter({4, 6, 8, -1, false}) {}
    void SendWumbelinBackToGroup() override;
};

}  // namespace wbn

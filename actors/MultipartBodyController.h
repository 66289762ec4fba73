#pragma once
// The base of every on-screen body built from several animated clip parts that
// can stand in slot groups, be dragged and walk: the Wumbelin, and the bodies
// some puzzles make. Code that handles bodies in general holds them through
// this base. The base carries the creature record and the last research-log
// location, and answers every other operation with an empty or neutral result
// (not draggable, not walking, speed 0, last slot -1, no part controllers), so
// a derived body overrides only what it supports.
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/WumbelinAnimations.h"
#include "core/records/WBNLogData.h"
#include "core/records/Wumbelin.h"
#include "platform/object/Math.h"
#include "platform/object/Object.h"

namespace wbn {

class EntityAnimationController;

// The facing: RIGHT is a positive horizontal scale, LEFT a negative one.
enum class Orient : int { LEFT = 0, RIGHT = 1 };

class MultipartBodyController : public platform::Component {
public:
    virtual bool Draggable() const { return false; }
    virtual void Draggable(bool) {}
    // World rectangle that keeps a dragged body in bounds.
    virtual void DragRect(const platform::Rect&) {}
    virtual bool Walking() const { return false; }
    virtual void Walking(bool) {}
    // World units per second, for walks given no duration.
    virtual float Speed() const { return 0; }
    virtual void Speed(float) {}
    // Index of the slot-group slot the body last stood in; -1 = none.
    virtual int LastSlot() const { return -1; }
    virtual void LastSlot(int) {}

    virtual EntityAnimationController* BodyController() { return nullptr; }
    virtual EntityAnimationController* HairController() { return nullptr; }
    virtual EntityAnimationController* NoseController() { return nullptr; }
    virtual EntityAnimationController* EyesController() { return nullptr; }
    virtual EntityAnimationController* FeetController() { return nullptr; }
    virtual EntityAnimationController* NoseBehindController() { return nullptr; }
    virtual EntityAnimationController* FootBackController() { return nullptr; }
    virtual EntityAnimationController* FootFrontController() { return nullptr; }
    virtual EntityAnimationController* ShadowController() { return nullptr; }

    // The record the body stands for; none before InitWithData.
    virtual std::shared_ptr<Wumbelin> Data() const { return _data; }
    // Builds the body's looks from the record.
    virtual void InitWithData(std::shared_ptr<Wumbelin> initData, bool isAvailable);
    // Puts a dropped body back where its drag began.
    virtual void SendBackHome() {}
    virtual void SetOrientation(Orient) {}
    // Moves all parts to a sorting layer (order); setAsDefault also makes it the default.
    virtual void SetSortingLayer(const std::string& /*layerName*/, bool /*setAsDefault*/) {}
    virtual void SetSortingOrder(int /*i*/, bool /*setAsDefault*/) {}
    virtual void ReturnToDefaultSortLayer() {}
    virtual void ReturnToDefaultSortOrder() {}
    // true: to the drag layer "Foreground"; false: back to the body's normal layer.
    virtual void MoveToDragLayer(bool) {}
    virtual void PlayAnimation(WumbelinAnimations, bool) {}
    virtual void SwapAnimation(WumbelinAnimations, bool) {}
    virtual void ShowSingleFrame(WumbelinAnimations) {}
    virtual void ClearOnTweenCompleteEvent() {}
    // Walks the points in order; targetSlot is the slot the walk ends in (-1: none), and
    // timeToComplete above 0 the walk's seconds (else it runs at Speed).
    virtual void TweenAlongPath(const std::vector<platform::Vector3>& /*path*/, int /*targetSlot*/,
                                float /*timeToComplete*/) {}
    // Ends a walk at once, without completion events.
    virtual void StopTweening() {}

    // The body's world x and y, each cut toward zero to a whole number (for log records).
    platform::Vector2 GetPreciseLocation() const;
    WBNLogLocation LastKnownLocation() const { return _lastKnownLocation; }
    void LastKnownLocation(WBNLogLocation location) { _lastKnownLocation = location; }

    // Stops every tween on the body's object, so no walk reaches a destroyed body.
    void OnDestroy() override;

protected:
    // Starts a walk of the body's object along the points, linear: over timeToComplete seconds when
    // above 0, else at `speed` (with no speed either it ends at once, with a warning naming the body as
    // `kind`); a walk along no points still ends, where the body stands. onUpdate runs at every step of
    // the walk, onComplete at its end.
    void StartWalk(const std::vector<platform::Vector3>& path, float timeToComplete, float speed,
                   const std::string& kind, std::function<void()> onUpdate, std::function<void()> onComplete);

    std::shared_ptr<Wumbelin> _data;
    WBNLogLocation _lastKnownLocation = static_cast<WBNLogLocation>(0);
};

// Bodies join the creature list helpers (Wumbelin::CountDuplicates, GetListAsString).
inline const Wumbelin* WumbelinRecordOf(const MultipartBodyController* body) {
    return body ? body->Data().get() : nullptr;
}
template <typename P>
    requires requires(const P& p) {
        { p.get() } -> std::convertible_to<const MultipartBodyController*>;
    }
const Wumbelin* WumbelinRecordOf(const P& p) {
    return WumbelinRecordOf(static_cast<const MultipartBodyController*>(p.get()));
}

}  // namespace wbn

#pragma once
// Internal: the per-engine state behind input, hit areas, cameras and drawing.
// Not for game code; use Input.h, Physics2D.h, Camera.h and Drawing.h.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw/Drawing.h"
#include "platform/object/EngineLocal.h"
#include "platform/input/Input.h"
#include "platform/input/Physics2D.h"
#include "platform/object/Object.h"

namespace wbn::platform {

class Camera;
class Collider2D;
class Renderer;

struct RawInputEvent {
    enum class Kind { Move, Down, Up, KeyDown, KeyUp, Text, ReleaseAll, Leave };
    Kind kind;
    Vector2 position;
    KeyCode key = KeyCode::None;
    std::string text;
};

struct InputData {
    std::vector<RawInputEvent> queue;
    std::vector<RawInputEvent> applying;  // the queue being applied (swapped, so both keep their room)
    Vector2 position{1024, 768};
    bool placed = false;  // a pointer event has come: until then the pointer is over nothing
    bool held = false, down = false, up = false;
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keyHeld{}, keyDown{}, keyUp{};
    std::string text;
    bool pressClaimed = false;

    struct Claimer {
        int id;
        int order;
        PointerClaimer* claimer;
    };
    std::vector<Claimer> claimers;
    int nextClaimerId = 1;
    // Copies the input step walks (a claimer or handler may change the lists it came from).
    std::vector<Claimer> claimersScratch;
    std::vector<Ref<Component>> handlersScratch;

    // The gesture of the held press.
    struct Gesture {
        bool active = false;
        long long pressFrame = 0;
        Vector2 pressPosition;
        Vector2 lastPosition;
        int claimerId = 0;  // a claimer took it
        Ref<Collider2D> area;
        std::vector<Ref<Component>> handlers;
    } gesture;
};

struct PlatformState {
    Engine* engine = nullptr;

    int screenWidth = 2048, screenHeight = 1536;
    std::vector<Camera*> cameras;
    std::vector<Collider2D*> colliders;
    unsigned long long nextSequence = 1;

    struct Overlay {
        int id;
        int order;
        std::shared_ptr<std::function<void(DrawList&)>> fn;
        std::shared_ptr<std::function<bool()>> covers;  // none: it never hides what lies under it
    };
    std::vector<Overlay> overlays;
    int nextOverlayId = 1;
    // Every renderer with its sorting key, in the drawing order of the last frame, kept from frame
    // to frame: a frame refreshes the keys and moves only what changed (a renderer joins at the
    // end when it is made). A renderer that is not live keeps the key it last had and is skipped.
    // One that goes leaves its creation sequence in goneRenderers, and its key is taken out with
    // the others gone before the order is next read (a scene's renderers go all at once: one
    // pass, not one walk each); its key's renderer is never looked at again.
    struct DrawKey {
        Renderer* renderer;
        int layer, order;
        float z;
        unsigned long long sequence;
        bool live;
    };
    std::vector<DrawKey> drawOrder;
    std::vector<unsigned long long> goneRenderers;
    // Takes the keys of the renderers gone out of the draw order.
    void DropGoneRenderers();
    bool drawingWorld = false;  // BuildFrame is going through drawOrder
    // The overlays as they stood when the frame began.
    std::vector<std::shared_ptr<std::function<void(DrawList&)>>> overlayScratch;

    // (trigger region, area inside) pairs of the last fixed step, sorted.
    std::vector<std::pair<Collider2D*, Collider2D*>> triggerPairs;
    // Storage the trigger step and picking keep from step to step, so that they allocate
    // nothing once warmed up.
    struct TriggerScratch {
        std::vector<Collider2D*> live;
        std::vector<WorldShape> shapes;  // shapes[i] is live[i]'s; never shrunk, so polygons keep their room
        struct Box {
            Vector2 lo, hi;
        };
        std::vector<Box> boxes;  // boxes[i] is shapes[i]'s bounds, corner to corner
        std::vector<std::pair<Collider2D*, Collider2D*>> now;
        std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> entered;
    } triggerScratch;
    struct AreaHit {
        Collider2D* area;
        int layer, order;
        float z;
        size_t index;  // in `colliders`: later-made first among equals
    };
    std::vector<AreaHit> hits;

    InputData input;

    void Install(Engine& e, const std::shared_ptr<PlatformState>& self);
    void RunInput();
    void RunTriggers();

    static PlatformState* Get() { return EngineLocal<PlatformState>::Get(); }
    static PlatformState* Peek() { return EngineLocal<PlatformState>::Peek(); }
};

// Top-most live pickable area at a world point (pointer picking: "DropTarget" and
// "Ignore Raycast" left out), or none.
Collider2D* PickArea(Vector2 world);

}  // namespace wbn::platform

/*
 * Turns queued raw events into per-frame pointer and key state, and into calls on claimers and
 * hit-area handlers. The Inject functions only append to a queue; RunInput empties it once a
 * frame, applies the events in order, then runs one drag step and one hover pass. A press opens a
 * gesture that belongs to a claimer, to the handlers of one area, or to nobody, and that owner
 * keeps it until the release. The queries read the same shared InputData, so they give the
 * finished frame state only after RunInput. Callbacks may add or remove claimers and destroy
 * components, so both are looked up again before each call.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "platform/draw/Camera.h"
#include "platform/object/Engine.h"
#include "platform/object/Log.h"
#include "platform/input/Physics2D.h"
#include "platform/object/PlatformState.h"
#include "platform/object/Time.h"

namespace wbn::platform {

namespace {

struct KeyName {
    KeyCode key;
    const char* name;
};

// KeyCodeName returns the first entry that matches a key, so where a key has several names the
// preferred one must come first.
constexpr KeyName kNamedKeys[] = {
    {KeyCode::Tab, "Tab"},
    {KeyCode::LeftShift, "Shift"},
    {KeyCode::LeftShift, "LeftShift"},
    {KeyCode::RightShift, "RightShift"},
    {KeyCode::Return, "Return"},
    {KeyCode::KeypadEnter, "KeypadEnter"},
    {KeyCode::KeypadEnter, "Enter"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::Backspace, "Backspace"},
    {KeyCode::Delete, "Delete"},
    {KeyCode::LeftArrow, "Left"},
    {KeyCode::RightArrow, "Right"},
    {KeyCode::UpArrow, "Up"},
    {KeyCode::DownArrow, "Down"},
    {KeyCode::Home, "Home"},
    {KeyCode::End, "End"},
    {KeyCode::Space, "Space"},
};

// The casts to unsigned char are needed because tolower is undefined for negative values, which a
// plain char can hold in UTF-8 text.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A value outside the enum falls back to slot 0, the slot of None, so the index stays below Count.
// A negative value becomes a huge size_t and takes the same path.
size_t KeyIndex(KeyCode k) {
    auto i = static_cast<size_t>(k);
    return i < static_cast<size_t>(KeyCode::Count) ? i : 0;
}

// Null when there is no platform state; each query then answers with a default.
InputData* Data() {
    auto* s = PlatformState::Peek();
    return s ? &s->input : nullptr;
}

InputData& MutableData() {
    if (auto* s = PlatformState::Get()) return s->input;
    // Without an engine nobody reads input: events go nowhere.
    static InputData nowhere;
    // Clearing on each call keeps this queue from growing: it holds one injected event at most.
    nowhere.queue.clear();
    return nowhere;
}

Vector2 ToWorld(Vector2 screen) {
    if (Camera* c = Camera::main()) return c->ScreenToWorldPoint(screen).xy();
    return Camera::DefaultScreenToWorld(screen);
}

// Describes the pointer as it is now. Outside a gesture the press position is the current one and
// the delta is zero; inside one, the delta counts from lastPosition, which DragStep moves on.
PointerEventData MakeEvent(const InputData& d, Collider2D* area) {
    PointerEventData e;
    e.screenPosition = d.position;
    e.pressScreenPosition = d.gesture.active ? d.gesture.pressPosition : d.position;
    e.delta = d.gesture.active ? d.position - d.gesture.lastPosition : Vector2{};
    e.worldPosition = ToWorld(d.position);
    e.area = area;
    e.frame = Time::frameCount;
    return e;
}

// Logs whatever a handler throws and carries on, so one failing component stops neither the other
// handlers nor the rest of the input step.
template <typename Fn>
void Safely(const char* what, Component* c, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& ex) {
        Log::Exception(std::string("Exception in ") + what + " of " + c->gameObject()->name + ": " + ex.what());
    } catch (...) {
        Log::Exception(std::string("Exception in ") + what + " of " + c->gameObject()->name);
    }
}

// Handlers of an area: the live components of its object that take pointer events, into `out`.
void CollectHandlers(Collider2D* area, std::vector<Ref<Component>>& out) {
    // Cleared before the area is tested, so a null area leaves an empty list and not the previous
    // one.
    out.clear();
    if (!area) return;
    for (auto& c : area->gameObject()->components())
        if (!c->IsDestroying() && c->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get()))
            out.emplace_back(c.get());
}

// The claimers as they stand, for a walk during which a claimer may add or remove claimers.
const std::vector<InputData::Claimer>& ClaimersNow(InputData& d) {
    // The next call overwrites this list, so a walk over it must not start another. The copy can
    // still hold claimers that were removed meanwhile; callers check each id with FindClaimer
    // before they use the pointer.
    d.claimersScratch = d.claimers;  // keeps its room: no allocation once warmed up
    return d.claimersScratch;
}

template <typename Fn>
void ForHandlers(const std::vector<Ref<Component>>& handlers, const char* what, Fn&& fn) {
    // The state is tested right before each call because an earlier handler, or an earlier frame,
    // may have destroyed or disabled this component. A disabled one is passed over but stays in
    // the list, so it hears the gesture again once enabled.
    for (auto& r : handlers) {
        Component* c = r.get();
        if (!c || c->IsDestroying() || !c->isActiveAndEnabled()) continue;
        auto* h = dynamic_cast<PointerHandler*>(c);
        Safely(what, c, [&] { fn(*h); });
    }
}

// Null once the claimer has been removed. A gesture stores the id and not the pointer, so it never
// calls a claimer that has gone.
PointerClaimer* FindClaimer(InputData& d, int id) {
    for (auto& c : d.claimers)
        if (c.id == id) return c.claimer;
    return nullptr;
}

// Offers the press to the claimers first, then to the top-most area. The gesture stays active even
// when nobody takes it; its drag steps then only update lastPosition.
void BeginGesture(InputData& d) {
    auto& g = d.gesture;
    g = InputData::Gesture{};
    g.active = true;
    g.pressFrame = Time::frameCount;
    g.pressPosition = g.lastPosition = d.position;
    const PointerEventData e = MakeEvent(d, nullptr);
    for (const auto& c : ClaimersNow(d)) {
        if (!FindClaimer(d, c.id)) continue;
        // A claimer that throws counts as not having taken the press, and the next one is asked.
        bool took = false;
        try {
            took = c.claimer->ClaimPointerPress(e);
        } catch (const std::exception& ex) {
            Log::Exception(std::string("Exception in a pointer claimer: ") + ex.what());
        }
        if (took) {
            // A claimer id of 0 means that no claimer owns the gesture, so later steps test the id
            // as a truth value.
            g.claimerId = c.id;
            d.pressClaimed = true;
            return;
        }
    }
    Collider2D* area = PickArea(e.worldPosition);
    if (!area) return;
    g.area = area;
    // The handlers are fixed at the press: a component added to the object later hears nothing of
    // this gesture.
    CollectHandlers(area, g.handlers);
    PointerEventData ev = e;
    ev.area = area;
    ForHandlers(g.handlers, "OnPointerDown", [&](PointerHandler& h) { h.OnPointerDown(ev); });
}

// Runs at most once a frame, so several moves within a frame reach the owner as one delta.
void DragStep(InputData& d) {
    auto& g = d.gesture;
    if (g.claimerId) {
        // If the claimer was removed during the gesture, the step is dropped and not passed on to
        // the world.
        if (auto* c = FindClaimer(d, g.claimerId)) {
            const PointerEventData e = MakeEvent(d, nullptr);
            try {
                c->ClaimedPointerDrag(e);
            } catch (const std::exception& ex) {
                Log::Exception(std::string("Exception in a pointer claimer: ") + ex.what());
            }
        }
    } else if (!g.handlers.empty()) {
        const PointerEventData e = MakeEvent(d, g.area.get());
        ForHandlers(g.handlers, "OnPointerDrag", [&](PointerHandler& h) { h.OnPointerDrag(e); });
    }
    // Set after the calls, since their delta is measured from the old value. A pointer going from
    // x 100 to 112 and then 115 gives deltas of 12 and 3.
    g.lastPosition = d.position;
}

void EndGesture(InputData& d, bool cancelled = false) {
    // The gesture is taken out of the shared state before any callback runs, so
    // Input::pressedArea() is already null during OnPointerUp and OnPointerClick. The event is
    // filled in by hand below because MakeEvent would read the emptied gesture.
    auto g = std::move(d.gesture);
    d.gesture = InputData::Gesture{};
    if (!g.active) return;
    PointerEventData e;
    e.screenPosition = d.position;
    e.pressScreenPosition = g.pressPosition;
    // Carries the movement since the last drag step, as no drag step runs after a release: last at
    // x 100 and released at 130 gives 30.
    e.delta = d.position - g.lastPosition;
    e.worldPosition = ToWorld(d.position);
    e.area = g.area.get();
    e.frame = Time::frameCount;
    e.cancelled = cancelled;
    if (g.claimerId) {
        if (auto* c = FindClaimer(d, g.claimerId)) {
            try {
                c->ClaimedPointerRelease(e);
            } catch (const std::exception& ex) {
                Log::Exception(std::string("Exception in a pointer claimer: ") + ex.what());
            }
        }
        return;
    }
    if (g.handlers.empty()) return;
    ForHandlers(g.handlers, "OnPointerUp", [&](PointerHandler& h) { h.OnPointerUp(e); });
    // Read again after OnPointerUp, which may have destroyed the area. A click also needs a fresh
    // pick to find the same area, so a press on one area released over another gives an up and no
    // click.
    Collider2D* area = g.area.get();
    if (!cancelled && area && area->IsLive() && PickArea(e.worldPosition) == area)
        ForHandlers(g.handlers, "OnPointerClick", [&](PointerHandler& h) { h.OnPointerClick(e); });
}

// Tells the top-most area under the pointer that the pointer is over it, unless a claimer covers
// the point. It keeps no record of the previous area, so there is no leave event.
void Hover(InputData& d) {
    if (!d.placed) return;
    // While held: only areas that ask for it, and never through a press the UI took.
    if (d.held && d.gesture.claimerId) return;
    for (const auto& c : ClaimersNow(d)) {
        if (!FindClaimer(d, c.id)) continue;
        bool over = false;
        try {
            over = c.claimer->IsPointerOver(d.position);
        } catch (const std::exception& ex) {
            Log::Exception(std::string("Exception in a pointer claimer: ") + ex.what());
        }
        if (over) return;
    }
    const Vector2 world = ToWorld(d.position);
    Collider2D* area = PickArea(world);
    if (!area || (d.held && !area->hoverWhileHeld)) return;
    const PointerEventData e = MakeEvent(d, area);
    // Uses its own scratch list, as the gesture's handler list must stay as it was at the press.
    CollectHandlers(area, d.handlersScratch);
    ForHandlers(d.handlersScratch, "OnPointerOver", [&](PointerHandler& h) { h.OnPointerOver(e); });
}

}  // namespace

// The table is searched first, then single letters and digits. That cannot clash, as no table name
// is one character long.
KeyCode KeyCodeFromName(std::string_view name) {
    for (auto& k : kNamedKeys)
        if (EqualsNoCase(name, k.name)) return k.key;
    if (name.size() == 1) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        // Relies on A to Z standing in sequence in the enum: "c" becomes 'C', which gives A + 2.
        // The digits work the same way from Alpha0.
        if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
        if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
    }
    return KeyCode::None;
}

// Returns string literals, so the pointer stays valid and must not be freed. None and unknown
// values give "None".
const char* KeyCodeName(KeyCode key) {
    static const char* const kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                           "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    static const char* const kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    const int k = static_cast<int>(key);
    if (k >= static_cast<int>(KeyCode::A) && k <= static_cast<int>(KeyCode::Z))
        return kLetters[k - static_cast<int>(KeyCode::A)];
    if (k >= static_cast<int>(KeyCode::Alpha0) && k <= static_cast<int>(KeyCode::Alpha9))
        return kDigits[k - static_cast<int>(KeyCode::Alpha0)];
    if (key == KeyCode::LeftShift) return "Shift";
    if (key == KeyCode::KeypadEnter) return "KeypadEnter";
    for (auto& n : kNamedKeys)
        if (n.key == key) return n.name;
    return "None";
}

// ---- The per-engine state's frame work ----

void PlatformState::Install(Engine& e, const std::shared_ptr<PlatformState>& self) {
    // When the backend reports no size, the present one stays. The lower bound of 1 keeps a
    // zero-sized window from giving a zero width or height.
    if (int w = 0, h = 0; e.backend().ScreenSize(w, h)) {
        screenWidth = std::max(1, w);
        screenHeight = std::max(1, h);
    }
    // The callbacks hold a shared pointer to the state, which keeps it alive for as long as the
    // engine keeps them.
    e.AddSystem(FramePhase::Input, [self] { self->RunInput(); }, Input::kSystemOrder);
    e.AddSystem(FramePhase::FixedStep, [self] { self->RunTriggers(); }, 1000);
}

void PlatformState::RunInput() {
    InputData& d = input;
    // These flags last one frame and are cleared before any event is applied. The position, the
    // held button and the held keys carry over.
    d.down = d.up = false;
    d.keyDown.fill(false);
    d.keyUp.fill(false);
    d.text.clear();
    d.pressClaimed = false;

    auto& events = d.applying;
    events.clear();
    // After the swap, events that a callback injects go into the other list and wait for the next
    // frame, so this loop's list does not change under it. Both lists keep their room.
    events.swap(d.queue);
    for (auto& ev : events) {
        if (ev.kind == RawInputEvent::Kind::Move || ev.kind == RawInputEvent::Kind::Down ||
            ev.kind == RawInputEvent::Kind::Up)
            d.placed = true;
        switch (ev.kind) {
            case RawInputEvent::Kind::Move:
                d.position = ev.position;
                break;
            case RawInputEvent::Kind::Down:
                d.position = ev.position;
                // A second press while one is held moves the pointer but starts no new gesture.
                if (!d.held) {
                    d.held = true;
                    d.down = true;
                    BeginGesture(d);
                }
                break;
            case RawInputEvent::Kind::Up:
                d.position = ev.position;
                if (d.held) {
                    // The flags are set before the callbacks run, so a handler that queries Input
                    // sees the button as released. A press and release in one frame leave both
                    // down and up true, with held false.
                    d.held = false;
                    d.up = true;
                    EndGesture(d);
                }
                break;
            case RawInputEvent::Kind::KeyDown:
                // Repeated key-down events for a held key are ignored, so keyDown is true only in
                // the frame the key first went down.
                if (ev.key != KeyCode::None && !d.keyHeld[KeyIndex(ev.key)]) {
                    d.keyHeld[KeyIndex(ev.key)] = true;
                    d.keyDown[KeyIndex(ev.key)] = true;
                }
                break;
            case RawInputEvent::Kind::KeyUp:
                if (ev.key != KeyCode::None && d.keyHeld[KeyIndex(ev.key)]) {
                    d.keyHeld[KeyIndex(ev.key)] = false;
                    d.keyUp[KeyIndex(ev.key)] = true;
                }
                break;
            case RawInputEvent::Kind::Text:
                d.text += ev.text;
                break;
            case RawInputEvent::Kind::Leave:
                // Stops hovering until the next pointer event; a held press and its drag steps go
                // on.
                d.placed = false;
                break;
            case RawInputEvent::Kind::ReleaseAll:
                if (d.held) {
                    d.held = false;
                    d.up = true;
                    // Ends the gesture as cancelled, so its owner hears the release but no click
                    // follows.
                    EndGesture(d, true);
                }
                for (size_t i = 0; i < d.keyHeld.size(); ++i)
                    if (d.keyHeld[i]) {
                        d.keyHeld[i] = false;
                        d.keyUp[i] = true;
                    }
                break;
        }
    }
    // The drag step: every frame after the press while it is held, moved or not.
    if (d.held && d.gesture.active && d.gesture.pressFrame < Time::frameCount) DragStep(d);
    // Runs last so that it uses the frame's final position: after a release, the area under the
    // pointer hears the hover in the same frame.
    Hover(d);
}

// ---- Queries ----

bool Input::GetMouseButtonDown(int button) {
    auto* d = Data();
    return button == 0 && d && d->down;
}
bool Input::GetMouseButton(int button) {
    auto* d = Data();
    return button == 0 && d && d->held;
}
bool Input::GetMouseButtonUp(int button) {
    auto* d = Data();
    return button == 0 && d && d->up;
}
Vector2 Input::mousePosition() {
    auto* d = Data();
    // Without state the pointer counts as being in the middle of a 2048 x 1536 view.
    return d ? d->position : Vector2{1024, 768};
}
Vector2 Input::pointerWorldPosition() { return ToWorld(mousePosition()); }
bool Input::GetKeyDown(KeyCode key) {
    auto* d = Data();
    return d && key != KeyCode::None && d->keyDown[KeyIndex(key)];
}
bool Input::GetKey(KeyCode key) {
    auto* d = Data();
    return d && key != KeyCode::None && d->keyHeld[KeyIndex(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    auto* d = Data();
    return d && key != KeyCode::None && d->keyUp[KeyIndex(key)];
}
bool Input::anyKeyDown() {
    auto* d = Data();
    if (!d) return false;
    // A pointer press counts as a key here; typed text alone does not.
    return d->down || std::any_of(d->keyDown.begin(), d->keyDown.end(), [](bool b) { return b; });
}
const std::string& Input::inputString() {
    static const std::string kEmpty;
    auto* d = Data();
    // The reference is to the live text, which the next input step clears, so copy it to keep it.
    return d ? d->text : kEmpty;
}
bool Input::pressClaimed() {
    auto* d = Data();
    return d && d->pressClaimed;
}
Collider2D* Input::pressedArea() {
    auto* d = Data();
    // Null as well for a press that a claimer took or that hit no area.
    return d && d->gesture.active ? d->gesture.area.get() : nullptr;
}

// ---- Injection ----

void Input::InjectPointerMove(Vector2 screen) {
    // Only queues the event: a query made right after it still sees the old state.
    MutableData().queue.push_back({RawInputEvent::Kind::Move, screen, KeyCode::None, {}});
}
void Input::InjectPointerDown(Vector2 screen) {
    MutableData().queue.push_back({RawInputEvent::Kind::Down, screen, KeyCode::None, {}});
}
void Input::InjectPointerUp(Vector2 screen) {
    MutableData().queue.push_back({RawInputEvent::Kind::Up, screen, KeyCode::None, {}});
}
void Input::InjectKeyDown(KeyCode key) {
    MutableData().queue.push_back({RawInputEvent::Kind::KeyDown, {}, key, {}});
}
void Input::InjectKeyUp(KeyCode key) { MutableData().queue.push_back({RawInputEvent::Kind::KeyUp, {}, key, {}}); }
void Input::InjectText(const std::string& utf8) {
    if (utf8.empty()) return;
    MutableData().queue.push_back({RawInputEvent::Kind::Text, {}, KeyCode::None, utf8});
}
void Input::InjectPointerLeave() { MutableData().queue.push_back({RawInputEvent::Kind::Leave, {}, KeyCode::None, {}}); }
void Input::InjectReleaseAll() { MutableData().queue.push_back({RawInputEvent::Kind::ReleaseAll, {}, KeyCode::None, {}}); }

// ---- Claimers ----

int Input::AddPointerClaimer(PointerClaimer* claimer, int order) {
    auto& d = MutableData();
    const int id = d.nextClaimerId++;
    InputData::Claimer c{id, order, claimer};
    // upper_bound puts a newcomer behind those of equal order: with orders 0, 5, 5 a new 0 goes to
    // index 1 and a new 5 to the end.
    auto pos = std::upper_bound(d.claimers.begin(), d.claimers.end(), c,
                                [](const InputData::Claimer& a, const InputData::Claimer& b) { return a.order < b.order; });
    d.claimers.insert(pos, c);
    return id;
}

void Input::RemovePointerClaimer(int id) {
    auto* d = Data();
    if (!d) return;
    // May be called from within a claimer's callback, as the walks go over a copy. An unknown id
    // removes nothing.
    d->claimers.erase(std::remove_if(d->claimers.begin(), d->claimers.end(),
                                     [id](const InputData::Claimer& c) { return c.id == id; }),
                      d->claimers.end());
}

}  // namespace wbn::platform

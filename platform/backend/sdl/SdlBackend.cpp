/*
 * Shows the game through SDL: it opens the window, paints each frame's draw list into it, and
 * turns SDL's events into engine input. The same painting also runs without a window, on a
 * software renderer over a memory surface, for pixel reads and PNG files. Scripted input is pushed
 * into SDL's queue and polled at once, so it meets the same conversions as a real mouse or
 * keyboard. Screen positions are drawable pixels counted from the bottom left, while SDL counts
 * from the top, so conversions flip y and use the drawable size last stored by UpdateSize.
 * Painters are torn down before their renderer, and renderers before their window or surface.
 */
#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/draw/Camera.h"
#include "platform/store/Files.h"
#include "platform/object/Log.h"
#include "platform/object/Time.h"
#include "platform/backend/sdl/RendererChoice.h"
#include "platform/backend/sdl/SdlPainter.h"

namespace wbn::platform {

namespace {

// Callers may pass a null `out` when they do not want the reason.
void Note(std::string* out, const std::string& text) {
    if (out) *out = text;
}

}  // namespace

// ---- Helpers usable without a window ----

namespace sdl {

// A WBN_FONT that is set but empty counts as unset. The path is not checked here.
std::string FontPath() {
    if (const char* f = std::getenv("WBN_FONT"); f && *f) return f;
    return "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
}

std::string FallbackFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

// Scales window points to drawable pixels and flips y. In an 800 x 600 window with a 1600 x 1200
// drawable, (100, 50) becomes (200, 1200 - 100) = (200, 1100). A window side of zero takes scale 1
// instead of dividing by it.
Vector2 WindowPointToScreen(Vector2 p, int ww, int wh, int dw, int dh) {
    const float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
    return {p.x * sx, static_cast<float>(dh) - p.y * sy};
}

namespace {
// The keys the game uses that are no letter or digit.
constexpr std::pair<std::int32_t, KeyCode> kNamedKeys[] = {
    {SDLK_TAB, KeyCode::Tab},         {SDLK_LSHIFT, KeyCode::LeftShift},   {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_RETURN, KeyCode::Return},   {SDLK_KP_ENTER, KeyCode::KeypadEnter}, {SDLK_ESCAPE, KeyCode::Escape},
    {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_DELETE, KeyCode::Delete}, {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_RIGHT, KeyCode::RightArrow}, {SDLK_UP, KeyCode::UpArrow},       {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_HOME, KeyCode::Home},       {SDLK_END, KeyCode::End},           {SDLK_SPACE, KeyCode::Space},
};
}  // namespace

// Letters and digits are mapped by offset, which needs KeyCode's A to Z and Alpha0 to Alpha9 to
// run without gaps as SDL's do: SDLK_c is A + 2. A key outside the table and these ranges gives
// None.
KeyCode KeyFromSdl(std::int32_t k) {
    for (auto [sdlKey, key] : kNamedKeys)
        if (sdlKey == k) return key;
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    return KeyCode::None;
}

// The inverse of KeyFromSdl over the same table and ranges; a key added to the table works in both
// directions. Keys without a counterpart give SDLK_UNKNOWN, which KeyFromSdl turns back into None.
std::int32_t KeyToSdl(KeyCode key) {
    for (auto [sdlKey, named] : kNamedKeys)
        if (named == key) return sdlKey;
    const int k = static_cast<int>(key);
    if (k >= static_cast<int>(KeyCode::A) && k <= static_cast<int>(KeyCode::Z)) return SDLK_a + (k - static_cast<int>(KeyCode::A));
    if (k >= static_cast<int>(KeyCode::Alpha0) && k <= static_cast<int>(KeyCode::Alpha9))
        return SDLK_0 + (k - static_cast<int>(KeyCode::Alpha0));
    return SDLK_UNKNOWN;
}

// Undoes WindowPointToScreen: with the same 800 x 600 window and 1600 x 1200 drawable, (200, 1100)
// becomes (200 / 2, (1200 - 1100) / 2) = (100, 50). The flip comes before the scaling because the
// height is in drawable pixels.
Vector2 ScreenToWindowPoint(Vector2 s, int ww, int wh, int dw, int dh) {
    const float sx = dw > 0 ? static_cast<float>(ww) / static_cast<float>(dw) : 1.0f;
    const float sy = dh > 0 ? static_cast<float>(wh) / static_cast<float>(dh) : 1.0f;
    return {s.x * sx, (static_cast<float>(dh) - s.y) * sy};
}

namespace {
// SDL_PushEvent gives 1 only for a queued event; 0 means an event filter dropped it, and that
// counts as refused here too.
bool PushEvent(SDL_Event& e) {
    if (SDL_PushEvent(&e) == 1) return true;
    Log::Warning(std::string("SDL refused an input event: ") + SDL_GetError());
    return false;
}
}  // namespace

// Takes window points counted from the top left, as SDL reports them, not screen positions. `held`
// marks the motion as a drag with the left button.
bool PushMouseMove(int x, int y, bool held) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = held ? SDL_BUTTON_LMASK : 0;
    return PushEvent(e);
}

bool PushMouseButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return PushEvent(e);
}

// x and y are fractions of the window from its top left, 0 to 1, as SDL reports touches;
// PollEvents multiplies them by the drawable size.
bool PushFinger(FingerAction action, float x, float y) {
    SDL_Event e{};
    e.type = action == FingerAction::Down ? SDL_FINGERDOWN : action == FingerAction::Up ? SDL_FINGERUP : SDL_FINGERMOTION;
    e.tfinger.touchId = 1;
    // The id is the same for down, move and up, because PollEvents follows a touch by its finger
    // id and would ignore a move or lift under another one.
    e.tfinger.fingerId = 1;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = action == FingerAction::Up ? 0.0f : 1.0f;
    return PushEvent(e);
}

// SDL keeps this object's address, so the object has to stay where it is until the destructor
// takes the watch off with the same function and pointer pair.
PointerEventWatch::PointerEventWatch() { SDL_AddEventWatch(&PointerEventWatch::Watch, this); }

PointerEventWatch::~PointerEventWatch() { SDL_DelEventWatch(&PointerEventWatch::Watch, this); }

// SDL calls this as an event enters the queue, before it is polled. Presses and lifts of any mouse
// button or finger count; motion does not. SDL ignores a watch's return value.
int PointerEventWatch::Watch(void* self, SDL_Event* e) {
    switch (e->type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: ++static_cast<PointerEventWatch*>(self)->count_; break;
        default: break;
    }
    return 0;
}

namespace {

// A software renderer on a fresh RGBA surface of w x h pixels; false (and why) when none can be made.
bool MakeSoftwareTarget(int w, int h, SDL_Surface*& surface, SDL_Renderer*& renderer, std::string* error) {
    // The upper bound also limits memory: at four bytes a pixel, 16384 x 16384 already takes 1
    // GiB.
    if (w < 1 || h < 1 || w > 16384 || h > 16384) {
        Note(error, "screenshot size " + std::to_string(w) + " x " + std::to_string(h) + " is out of range");
        return false;
    }
    // Fonts are readied before anything is allocated, so a failure here leaves nothing to free.
    if (!EnsureTtf(error)) return false;
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Note(error, std::string("cannot make a surface: ") + SDL_GetError());
        return false;
    }
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Note(error, std::string("cannot make the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        // SoftwarePainter passes its own fields in here, and its destructor frees a surface that
        // is not null; a pointer left behind would be freed twice.
        surface = nullptr;
        return false;
    }
    return true;
}

// A software renderer on a fresh RGBA surface, painted with the frame.
SDL_Surface* PaintSurface(const DrawList& list, int w, int h, std::string* error) {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* r = nullptr;
    if (!MakeSoftwareTarget(w, h, surface, r, error)) return nullptr;
    {
        // The inner block ends the painter's life while its renderer still exists.
        Painter painter(r, Painter::Keep::Nothing);
        painter.Paint(list, w, h);
    }
    // SDL may batch draw calls; presenting flushes them, so the surface holds the whole picture
    // before it is read.
    SDL_RenderPresent(r);
    // The surface outlives its software renderer and passes to the caller, who frees it.
    SDL_DestroyRenderer(r);
    return surface;
}

// Packs each pixel as 0xRRGGBBAA, top row first and without row padding, so opaque red is
// 0xFF0000FF. The surface must have four bytes a pixel, as both callers' RGBA32 surfaces do.
void CopyPixels(SDL_Surface* s, std::vector<std::uint32_t>& out) {
    out.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch rather than by width * 4, since SDL may pad them.
        const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint32 px;
            // The copy reads the pixel in the machine's byte order, which is what SDL_GetRGBA
            // expects along with the format's masks.
            std::memcpy(&px, row + static_cast<size_t>(x) * 4, 4);
            Uint8 r, g, b, a;
            SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
            out[static_cast<size_t>(y) * static_cast<size_t>(s->w) + static_cast<size_t>(x)] =
                (static_cast<std::uint32_t>(r) << 24) | (static_cast<std::uint32_t>(g) << 16) |
                (static_cast<std::uint32_t>(b) << 8) | a;
        }
    }
    SDL_UnlockSurface(s);
}

}  // namespace

// Builds and drops a surface, renderer and painter on each call; SoftwarePainter keeps them for
// repeated frames. On failure `pixels` is left as it was.
bool PaintPixels(const DrawList& list, int w, int h, std::vector<std::uint32_t>& pixels, std::string* error) {
    SDL_Surface* s = PaintSurface(list, w, h, error);
    if (!s) return false;
    CopyPixels(s, pixels);
    SDL_FreeSurface(s);
    return true;
}

// The surface and renderer stay null until the first Paint, so the destructor checks each one.
struct SoftwarePainter::Impl {
    int width, height;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Painter> painter;
    // Kept here as well as in the painter, so a budget set before the first Paint is not lost.
    std::size_t budget = Painter::kDefaultPictureBudget;

    ~Impl() {
        // The painter goes first because it draws with the renderer, and the renderer before the
        // surface it draws on.
        painter.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

// Only records the size; a size out of range shows up as a failure of Paint.
SoftwarePainter::SoftwarePainter(int width, int height) : impl_(std::make_unique<Impl>()) {
    impl_->width = width;
    impl_->height = height;
}

SoftwarePainter::~SoftwarePainter() = default;

// The first call makes the target and the painter, and later calls reuse them. If the target
// cannot be made the painter stays null, so the next call tries again.
bool SoftwarePainter::Paint(const DrawList& list, std::vector<std::uint32_t>& pixels, std::string* error) {
    Impl& d = *impl_;
    if (!d.painter) {
        if (!MakeSoftwareTarget(d.width, d.height, d.surface, d.renderer, error)) return false;
        d.painter = std::make_unique<Painter>(d.renderer);
        d.painter->SetPictureBudget(d.budget);
    }
    d.painter->Paint(list, d.width, d.height);
    SDL_RenderPresent(d.renderer);
    CopyPixels(d.surface, pixels);
    return true;
}

// Before the first successful Paint there is no painter, and the answer is an empty TexturesHeld.
TexturesHeld SoftwarePainter::held() const { return impl_->painter ? impl_->painter->held() : TexturesHeld{}; }

void SoftwarePainter::SetPictureBudget(std::size_t bytes) {
    impl_->budget = bytes;
    if (impl_->painter) impl_->painter->SetPictureBudget(bytes);
}

namespace {

// An SDL stream that writes into a growing byte string.
struct ByteSink {
    // Not owned: the string has to outlive the stream.
    std::string* bytes;
    size_t at = 0;
};

// The caller owns the stream and ends it through its close function, which frees both the ByteSink
// and the SDL_RWops. The written bytes stay in `bytes`.
SDL_RWops* OpenByteSink(std::string& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = new ByteSink{&bytes};
    rw->size = [](SDL_RWops* c) -> Sint64 {
        return static_cast<Sint64>(static_cast<ByteSink*>(c->hidden.unknown.data1)->bytes->size());
    };
    rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
        auto* sink = static_cast<ByteSink*>(c->hidden.unknown.data1);
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? static_cast<Sint64>(sink->at)
                                                    : static_cast<Sint64>(sink->bytes->size());
        // SDL_SetError returns -1, which is how a seek reports failure. A seek past the end is
        // allowed; the next write fills the gap with zero bytes.
        if (base + offset < 0) return SDL_SetError("seek before the start");
        sink->at = static_cast<size_t>(base + offset);
        return base + offset;
    };
    // The stream is for writing only; a read reports nothing read.
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* data, size_t size, size_t count) -> size_t {
        auto* sink = static_cast<ByteSink*>(c->hidden.unknown.data1);
        const size_t n = size * count;
        // Grows only when the write passes the end, so rewriting earlier bytes keeps what follows.
        // With 100 bytes held, 20 bytes written at 90 make 110.
        if (sink->bytes->size() < sink->at + n) sink->bytes->resize(sink->at + n);
        std::memcpy(sink->bytes->data() + sink->at, data, n);
        sink->at += n;
        // SDL expects the number of objects written, not bytes.
        return count;
    };
    rw->close = [](SDL_RWops* c) -> int {
        delete static_cast<ByteSink*>(c->hidden.unknown.data1);
        SDL_FreeRW(c);
        return 0;
    };
    return rw;
}

}  // namespace

// The picture is painted and encoded completely before the target path is touched, so a failure in
// either step leaves an existing file alone.
bool WriteScreenshot(const DrawList& list, int w, int h, const std::string& path, std::string* error) {
    SDL_Surface* s = PaintSurface(list, w, h, error);
    if (!s) return false;
    // Encoded in memory, then written whole through a checked, synced temporary file: a full
    // disk or a target that is no file fails the write instead of passing for a picture.
    std::string png;
    SDL_RWops* sink = OpenByteSink(png);
    // The 1 hands the stream to SDL_image to close, which also frees the ByteSink; it must not be
    // closed again here.
    const bool encoded = sink && IMG_SavePNG_RW(s, sink, 1) == 0;
    SDL_FreeSurface(s);
    if (!encoded) {
        Note(error, "cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    if (!Files::WriteAllTextAtomic(path, png)) {
        Note(error, "cannot write " + path + " (the log says why)");
        return false;
    }
    return true;
}

// On failure w, h and pixels keep their values. The pixels come out in CopyPixels' layout, so they
// compare directly with those of PaintPixels.
bool ReadPng(const std::string& path, int& w, int& h, std::vector<std::uint32_t>& pixels) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    // A file may load as palette or 24-bit pixels, while CopyPixels reads four bytes for each.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return false;
    w = s->w;
    h = s->h;
    CopyPixels(s, pixels);
    SDL_FreeSurface(s);
    return true;
}

bool ScreenSaverEnabled() { return SDL_IsScreenSaverEnabled() == SDL_TRUE; }

}  // namespace sdl

// ---- The window ----

struct SdlBackend::Impl {
    // Above zero, it fixes the drawable pixels per window point; otherwise the renderer is asked
    // for its size.
    float pixelDensity = 0;
    // Made on first use. It refers back to this Impl, which owns it.
    std::unique_ptr<ScenarioInput> scriptInput;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    DrawList frame;  // built anew each frame in the same storage
    std::unique_ptr<sdl::Painter> painter;
    // Performance counter at the last frame; 0 until FrameDelta first runs.
    Uint64 lastFrame = 0;
    // Lets a pause be sent once per minimizing and a resume only after a pause.
    bool minimized = false;
    // What SDL was last told, so PollEvents calls it only on a change.
    bool screensaverOff = false;
    // The finger acting as the pointer; meaningful only while fingerDown is true.
    SDL_FingerID finger = 0;
    bool fingerDown = false;
    int drawableW = 0, drawableH = 0;

    // Also runs when Open fails halfway, hence the null checks. The painter goes before its
    // renderer and the renderer before its window; the video subsystem closes last.
    ~Impl() {
        painter.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_EnableScreenSaver();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // With a density of 1.5 an 800 x 600 window counts as 1200 x 900. Without one the renderer's
    // output size is used, or the window size when that query fails or gives an empty size.
    void UpdateSize() {
        int w = 0, h = 0;
        if (pixelDensity > 0) {
            SDL_GetWindowSize(window, &w, &h);
            w = static_cast<int>(std::lround(static_cast<float>(w) * pixelDensity));
            h = static_cast<int>(std::lround(static_cast<float>(h) * pixelDensity));
        } else if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
            SDL_GetWindowSize(window, &w, &h);
        }
        // At least 1 each way, so conversions that divide by the drawable size have a usable
        // divisor.
        drawableW = std::max(1, w);
        drawableH = std::max(1, h);
        View::SetScreenSize(drawableW, drawableH);
    }

    Vector2 FromWindow(int x, int y) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        return sdl::WindowPointToScreen({static_cast<float>(x), static_cast<float>(y)}, ww, wh, drawableW, drawableH);
    }

    // Touches come as fractions from the top left: in a 1600 x 1200 drawable, (0.25, 0.25) becomes
    // (400, 1200 - 300) = (400, 900).
    Vector2 FromTouch(float nx, float ny) const {
        return {nx * static_cast<float>(drawableW), static_cast<float>(drawableH) - ny * static_cast<float>(drawableH)};
    }

    // A screen position as the window point a mouse there would report.
    SDL_Point ToWindow(Vector2 screen) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        const Vector2 p = sdl::ScreenToWindowPoint(screen, ww, wh, drawableW, drawableH);
        // SDL's mouse events carry whole window points, so a scripted position can come back
        // slightly off when a point covers several pixels.
        return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
    }
};

namespace {

// Pictures, text surfaces and the GL driver's texture storage come and go in blocks of hundreds of
// kilobytes. Left to itself the allocator raises its threshold for handing such blocks to the system
// after the first is freed, and then keeps every freed one in the heap; with fixed thresholds a
// freed picture goes back to the system and the heap shrinks when its top is free.
void KeepLargeBuffersOffTheHeap() {
    constexpr int kLargeBlock = 128 * 1024;
    constexpr int kTrimAbove = 1024 * 1024;
    // Allocator settings hold for the whole process, not just for the window's buffers.
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
    mallopt(M_TRIM_THRESHOLD, kTrimAbove);
}

// Scenario steps in the window: pushed as SDL events and polled at once, so they take the path of
// a real mouse and keyboard (and reach Input before the frame's input step).
class SdlScriptInput : public ScenarioInput {
public:
    SdlScriptInput(SdlBackend& backend, SdlBackend::Impl& impl) : backend_(backend), impl_(impl) {}

    void PointerMove(Vector2 screen) override {
        const SDL_Point p = impl_.ToWindow(screen);
        Handle(sdl::PushMouseMove(p.x, p.y, held_));
    }
    void PointerDown(Vector2 screen) override { Button(true, screen); }
    void PointerUp(Vector2 screen) override { Button(false, screen); }
    void KeyDown(KeyCode key) override { Key(SDL_KEYDOWN, key); }
    void KeyUp(KeyCode key) override { Key(SDL_KEYUP, key); }
    void Text(const std::string& utf8) override {
        // An SDL text event holds up to 31 bytes: longer text comes in pieces, never inside a character.
        constexpr std::size_t kMax = sizeof(SDL_TextInputEvent::text) - 1;
        for (std::size_t at = 0; at < utf8.size();) {
            // Backs up while the byte after the cut is a UTF-8 continuation byte. With 30 ASCII
            // letters and a two-byte character, the limit of 31 would split the character; n drops
            // to 30 and the next piece holds the two bytes.
            std::size_t n = std::min(kMax, utf8.size() - at);
            while (n > 0 && at + n < utf8.size() && (static_cast<unsigned char>(utf8[at + n]) & 0xC0) == 0x80) --n;
            if (n == 0) n = std::min(kMax, utf8.size() - at);  // not UTF-8: cut where it fits
            // Zeroed, and n is at most one less than the buffer, so the copied text always ends in
            // a null byte.
            SDL_Event e{};
            e.type = SDL_TEXTINPUT;
            std::memcpy(e.text.text, utf8.data() + at, n);
            Handle(sdl::PushEvent(e));
            at += n;
        }
    }

private:
    void Button(bool down, Vector2 screen) {
        // Remembered so that moves between press and release are sent as drags.
        held_ = down;
        const SDL_Point p = impl_.ToWindow(screen);
        Handle(sdl::PushMouseButton(down, p.x, p.y));
    }
    void Key(Uint32 type, KeyCode key) {
        // Zeroing leaves `repeat` at 0; PollEvents drops key presses marked as repeats.
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sdl::KeyToSdl(key);
        e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
        Handle(sdl::PushEvent(e));
    }
    // The pushed event goes through the window's own handling now, as the frame's would.
    void Handle(bool pushed) {
        // Polling drains the whole queue, so real events waiting there are handled now too. With
        // no current engine the event stays queued for a later poll.
        if (Engine* engine = Engine::Current(); pushed && engine) backend_.PollEvents(*engine);
    }

    SdlBackend& backend_;
    SdlBackend::Impl& impl_;
    bool held_ = false;
};

}  // namespace

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The text measure set in Open holds a bare pointer to the painter, so it is removed before the
// Impl and its painter go.
SdlBackend::~SdlBackend() {
    Drawing::SetTextMeasure(nullptr);
    impl_.reset();
}

// Returns null with the reason in `why` on failure. Once the Impl exists its destructor cleans up
// on an early return; before that, a failure after SDL's start has to quit the video subsystem
// itself.
std::unique_ptr<SdlBackend> SdlBackend::Open(const SdlOptions& o, std::string* why) {
    // One pointer: touches arrive as touches only, never also as mouse events, and back.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL reads this hint when a texture is created, so it is set before there is a painter.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Note(why, SDL_GetError());
        return nullptr;
    }
    // Without a display SDL falls back to its windowless drivers; only take them when asked for.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER=dummy the dummy driver is accepted; with it unset, the same driver
    // means no display was found, and Open fails.
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Note(why, "no display to open a window on");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->pixelDensity = o.pixelDensity;
    // SDL keeps the display awake from its start; the first frame sets what the game asks.
    impl->screensaverOff = !SDL_IsScreenSaverEnabled();
    impl->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) {
        Note(why, SDL_GetError());
        return nullptr;
    }
    KeepLargeBuffersOffTheHeap();
    // The software renderer paints into the window's own surface. Left to itself SDL shows that
    // surface through a GL texture, which loads the GL driver (on a machine without a GPU, Mesa's
    // LLVM rasteriser: some 60 MB) only to copy one picture a frame; the X11 surface shows it as is.
    const sdl::RendererChoice choice =
        sdl::ChooseRenderer(o.softwareRenderer, sdl::HasGraphicsDevice(), std::getenv("SDL_RENDER_DRIVER"));
    if (!choice.reason.empty()) Log::Info(choice.reason);
    // Has to be set before the software renderer asks for the window's surface, which is when SDL
    // reads it.
    if (choice.software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const Uint32 flags = choice.software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    impl->renderer = SDL_CreateRenderer(impl->window, -1, flags);
    // An accelerated renderer that cannot be made is not fatal: a software one is tried on the
    // same window. When software was chosen from the start there is nothing further to try.
    if (!impl->renderer && !choice.software) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // no GL to be had for the surface either
        impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!impl->renderer) {
        Note(why, SDL_GetError());
        return nullptr;
    }
    std::string err;
    if (!sdl::EnsureTtf(&err)) Log::Warning(err + "; text is not drawn");
    impl->painter = std::make_unique<sdl::Painter>(impl->renderer);
    // Needs both window and renderer, and gives the screen its size before the first frame or
    // event.
    impl->UpdateSize();
    // SDL sends SDL_TEXTINPUT events only while text input is on.
    SDL_StartTextInput();
    auto backend = std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
    // Taken after the move; the painter lives on the heap, so the address holds until the
    // destructor, which removes the measure first.
    sdl::Painter* painter = backend->impl_->painter.get();
    // Layout in the window measures with the real font (one pixel per frame unit).
    Drawing::SetTextMeasure([painter](const std::string& text, float fontSize, float wrapWidth) {
        int w = 0, h = 0, lines = 1;
        TextMetrics m;
        // The font is measured at a whole pixel size of at least 1, and the result is scaled back:
        // at size 14.4 the text is measured at 14, and a width of 100 becomes 100 * 14.4 / 14,
        // about 102.9.
        const int px = std::max(1, static_cast<int>(std::lround(fontSize)));
        // A wrap width of zero or less is passed on as 0. When the painter cannot measure, the
        // approximate layout stands in.
        if (!painter->MeasureText(text, px, wrapWidth > 0 ? static_cast<int>(std::lround(wrapWidth)) : 0, w, h, lines))
            return Drawing::ApproximateText(text, fontSize, wrapWidth);
        m.size = {static_cast<float>(w) * fontSize / static_cast<float>(px),
                  static_cast<float>(h) * fontSize / static_cast<float>(px)};
        m.lineCount = lines;
        return m;
    });
    return backend;
}

// Empties SDL's queue into Input and the engine. Besides the frame loop's use, SdlScriptInput
// calls it after each pushed event, so it may run several times before a frame is presented.
void SdlBackend::PollEvents(Engine& engine) {
    Impl& d = *impl_;
    if (Screen::keepAwake != d.screensaverOff) {
        if (Screen::keepAwake)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
        d.screensaverOff = Screen::keepAwake;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit(0);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SendApplicationFocus(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // Keys and buttons let go while another window has the focus may send no
                        // release here, so they are released now, before the engine hears of the
                        // lost focus.
                        Input::InjectReleaseAll();
                        engine.SendApplicationFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        if (!d.minimized) engine.SendApplicationPause(true);
                        d.minimized = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN:
                        // These events also come without a minimizing before them, such as when
                        // the window is first shown; then no resume is sent.
                        if (d.minimized) engine.SendApplicationPause(false);
                        d.minimized = false;
                        break;
                    case SDL_WINDOWEVENT_LEAVE: Input::InjectPointerLeave(); break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // One resize can bring both events; UpdateSize reads the current size afresh,
                    // so running twice does no harm.
                    case SDL_WINDOWEVENT_RESIZED: d.UpdateSize(); break;
                    default: break;
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) Input::InjectPointerMove(d.FromWindow(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Only the left button acts as the pointer, and mouse events SDL makes from
                // touches are passed over, as the finger events already carry them.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    Input::InjectPointerDown(d.FromWindow(e.button.x, e.button.y));
                else
                    Input::InjectPointerUp(d.FromWindow(e.button.x, e.button.y));
                break;
            case SDL_FINGERDOWN:
                // The first finger down becomes the pointer until it lifts. If finger 5 is down
                // and finger 7 touches, the moves and lift of 7 are ignored.
                if (!d.fingerDown) {
                    d.fingerDown = true;
                    d.finger = e.tfinger.fingerId;
                    Input::InjectPointerDown(d.FromTouch(e.tfinger.x, e.tfinger.y));
                }
                break;
            case SDL_FINGERMOTION:
                if (d.fingerDown && e.tfinger.fingerId == d.finger)
                    Input::InjectPointerMove(d.FromTouch(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                if (d.fingerDown && e.tfinger.fingerId == d.finger) {
                    d.fingerDown = false;
                    Input::InjectPointerUp(d.FromTouch(e.tfinger.x, e.tfinger.y));
                }
                break;
            case SDL_KEYDOWN:
                // A held key gives one press; its repeats still reach text fields through
                // SDL_TEXTINPUT.
                if (!e.key.repeat) Input::InjectKeyDown(sdl::KeyFromSdl(e.key.keysym.sym));
                break;
            case SDL_KEYUP: Input::InjectKeyUp(sdl::KeyFromSdl(e.key.keysym.sym)); break;
            case SDL_TEXTINPUT: Input::InjectText(e.text.text); break;
            default: break;
        }
    }
}

// Waits out the rest of the frame and returns the seconds since the last call. At 60 frames a
// second the target is about 16.7 ms; after 10 ms of work it sleeps 6 ms, the fraction being cut
// off. A frame that ran longer returns its full length without a wait.
double SdlBackend::FrameDelta() {
    Impl& d = *impl_;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    // A target rate of zero or less counts as 1, which avoids dividing by zero.
    const double target = 1.0 / std::max(1, Application::targetFrameRate);
    // The first call has no earlier frame to measure from, so it returns the target without
    // waiting.
    if (d.lastFrame == 0) {
        d.lastFrame = SDL_GetPerformanceCounter();
        return target;
    }
    double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - d.lastFrame) / freq;
    if (elapsed < target) {
        SDL_Delay(static_cast<Uint32>((target - elapsed) * 1000.0));
        // Measured again, since a sleep can last longer than asked and the game's time should
        // include that.
        elapsed = static_cast<double>(SDL_GetPerformanceCounter() - d.lastFrame) / freq;
    }
    d.lastFrame = SDL_GetPerformanceCounter();
    return elapsed;
}

// Gives the size stored by UpdateSize, the same one that pointer positions and Present use.
bool SdlBackend::ScreenSize(int& width, int& height) const {
    width = impl_->drawableW;
    height = impl_->drawableH;
    return true;
}

// The same object is returned each time, so a button pressed in one scenario step is still held in
// the next.
ScenarioInput& SdlBackend::scriptInput() {
    if (!impl_->scriptInput) impl_->scriptInput = std::make_unique<SdlScriptInput>(*this, *impl_);
    return *impl_->scriptInput;
}

// The frame is built and painted at the stored drawable size, then shown. FrameDelta does the
// pacing, not this call.
void SdlBackend::Present(Engine&) {
    Impl& d = *impl_;
    Drawing::BuildFrame(d.frame);
    d.painter->Paint(d.frame, d.drawableW, d.drawableH);
    SDL_RenderPresent(d.renderer);
}

}  // namespace wbn::platform

// Crowd cover: the pictures a frame draws, their opaque masks from the software painter, and the
// share of every trait part hidden under what is drawn after it.
#include "support/CrowdCover.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>

#include "actors/WumbelinController.h"
#include "core/records/Wumbelin.h"
#include "platform/draw/Camera.h"
#include "platform/draw/Drawing.h"
#include "platform/ui/RectTransform.h"
#include "shell/HUDController.h"

#include "platform/backend/sdl/SdlBackend.h"

namespace wbn::testing {

using namespace platform;

namespace {

// Measures, for each trait picture of a crowd, which of its opaque pixels lie under later pictures
// or out of view. CurrentView supplies the camera rectangle and the button rectangles;
// MeasureCrowd has DrawnPictures list the world pictures in drawing order and then calls Sight on
// each trait part. DrawnPictures paints masks for pictures not met before into the cache behind
// Masks, which all measurements share. Sight takes each mask pixel to the world with Drawn::World
// and asks later pictures through OpaqueAt. HiddenParts turns the results over the limits into
// text.
constexpr int kMaskSize = 128;  // pixels a side: a 256-unit part picture at half a pixel per unit

// The opaque pixels of a picture stretched over a square, rows from the top.
struct Mask {
    std::vector<std::uint8_t> opaque = std::vector<std::uint8_t>(kMaskSize * kMaskSize, 0);
    bool At(int x, int y) const { return opaque[static_cast<size_t>(y * kMaskSize + x)] != 0; }
};

std::map<std::string, Mask>& Masks() {
    // Drawn keeps pointers into this map; adding entries to a std::map does not move the ones
    // already there.
    static std::map<std::string, Mask> masks;  // pictures do not change while the tests run
    return masks;
}

// Paints up to 48 pictures, one a cell of an 8 x 6 grid of the 1024 x 768 frame, on black and on
// white: a pixel that comes out nearly the same on both is opaque.
void PaintMasks(const std::vector<std::string>& files) {
    constexpr int kCols = 8, kRows = 6, kW = kCols * kMaskSize, kH = kRows * kMaskSize;
    for (size_t first = 0; first < files.size(); first += kCols * kRows) {
        std::vector<std::uint32_t> on[2];
        for (int pass = 0; pass < 2; ++pass) {
            DrawList list;
            list.background = pass == 0 ? Color::black() : Color::white();
            for (size_t i = first; i < files.size() && i < first + kCols * kRows; ++i) {
                const int cell = static_cast<int>(i - first);
                DrawItem& it = list.AddItem();
                it.kind = DrawKind::Picture;
                it.picture = files[i];
                // Cell 9 is column 1, row 1, centred at (-640, 384). World y runs up while pixel
                // rows run down, so row 0 lies at y = 640, matching y0 = 0 below.
                it.center = {-1024.0f + 128 + 256.0f * (cell % kCols), 768.0f - 128 - 256.0f * (cell / kCols)};
                it.size = {256, 256};
            }
            // On a failed paint the masks of this batch and of those after it stay clear: such
            // pictures hide nothing, and as parts they get shares of 0.
            if (!sdl::PaintPixels(list, kW, kH, on[pass])) return;
        }
        for (size_t i = first; i < files.size() && i < first + kCols * kRows; ++i) {
            const int cell = static_cast<int>(i - first);
            const int x0 = (cell % kCols) * kMaskSize, y0 = (cell / kCols) * kMaskSize;
            Mask& m = Masks()[files[i]];
            for (int y = 0; y < kMaskSize; ++y)
                for (int x = 0; x < kMaskSize; ++x) {
                    const size_t at = static_cast<size_t>(y0 + y) * kW + static_cast<size_t>(x0 + x);
                    int diff = 0;
                    for (int shift : {24, 16, 8})
                        diff +=
                            static_cast<int>((on[1][at] >> shift) & 255) - static_cast<int>((on[0][at] >> shift) & 255);
                    // A pixel of alpha a differs by 255 - a in each of the three colour channels.
                    // Alpha 128 gives 3 * 127 = 381 and counts as opaque; alpha 127 gives 384 and
                    // does not.
                    m.opaque[static_cast<size_t>(y * kMaskSize + x)] = diff <= 3 * 127 ? 1 : 0;
                }
        }
    }
}

// One picture as the frame draws it: where it lies, its mask, and whose it is.
struct Drawn {
    DrawItem item;
    int owner = -1;  // the creature's index; -1 for everything else
    int part = -1;   // the TraitPart of a trait picture, else -1
    const Mask* mask = nullptr;
    Rect bounds;
    float cosR = 1, sinR = 0;

    // The world point of a mask pixel's centre.
    Vector2 World(int px, int py) const {
        // Pixel (0, 0) of a 256-unit picture lies at (-127, 127) from its centre before any flip
        // or turn. The flip comes before the rotation, so OpaqueAt has to undo them the other way
        // round.
        float lx = ((px + 0.5f) / kMaskSize - 0.5f) * item.size.x;
        float ly = (0.5f - (py + 0.5f) / kMaskSize) * item.size.y;
        if (item.flipX) lx = -lx;
        if (item.flipY) ly = -ly;
        return {item.center.x + lx * cosR - ly * sinR, item.center.y + lx * sinR + ly * cosR};
    }
    bool OpaqueAt(Vector2 p) const {
        if (!bounds.Contains(p)) return false;
        const float dx = p.x - item.center.x, dy = p.y - item.center.y;
        float lx = dx * cosR + dy * sinR, ly = -dx * sinR + dy * cosR;
        if (item.flipX) lx = -lx;
        if (item.flipY) ly = -ly;
        // floor rather than a plain cast: -0.3 becomes -1 and is refused below, where a cast would
        // make it 0 and count a point outside the picture.
        const int px = static_cast<int>(std::floor((lx / item.size.x + 0.5f) * kMaskSize));
        const int py = static_cast<int>(std::floor((0.5f - ly / item.size.y) * kMaskSize));
        return px >= 0 && py >= 0 && px < kMaskSize && py < kMaskSize && mask->At(px, py);
    }
};

std::vector<Drawn> DrawnPictures(const std::vector<WumbelinController*>& creatures) {
    std::map<const Renderer*, std::pair<int, int>> owners;  // renderer -> (creature, trait part or -1)
    for (size_t i = 0; i < creatures.size(); ++i) {
        WumbelinController* wc = creatures[i];
        // A null entry is passed over but keeps its place, so the indices still match the caller's
        // list.
        if (!wc) continue;
        const int c = static_cast<int>(i);
        owners[wc->_hair.get()] = {c, static_cast<int>(TraitPart::Hair)};
        owners[wc->_eyes.get()] = {c, static_cast<int>(TraitPart::Eyes)};
        owners[wc->_nose.get()] = {c, static_cast<int>(TraitPart::Nose)};
        owners[wc->_feet.get()] = {c, static_cast<int>(TraitPart::Feet)};
        // These two carry the owner without a part: they are not measured, but they can cover
        // other creatures' parts, and not those of their own creature.
        owners[wc->_body.get()] = {c, -1};
        owners[wc->_noseBehind.get()] = {c, -1};
    }
    owners.erase(nullptr);
    std::vector<Drawn> out;
    for (const Renderer* r : Drawing::SortedRenderers()) {
        // One list for each renderer, so its items can be traced back to their owner. Appending in
        // sorted order is what lets Sight treat a higher index as drawn later.
        DrawList list;
        r->Draw(list);
        const auto owner = owners.find(r);
        for (const DrawItem& it : list.items) {
            if (it.kind != DrawKind::Picture || it.space != DrawSpace::World) continue;
            Drawn d;
            d.item = it;
            if (owner != owners.end()) std::tie(d.owner, d.part) = owner->second;
            const float rad = it.rotation * 3.14159265f / 180.0f;
            d.cosR = std::cos(rad);
            d.sinR = std::sin(rad);
            d.bounds = RotatedBounds(it.center, it.size, it.rotation);
            out.push_back(d);
        }
    }
    std::vector<std::string> missing;
    for (const Drawn& d : out)
        if (!Masks().count(d.item.picture.str())) {
            // The entry is made at once so that a second use of the same picture is not queued
            // again.
            Masks()[d.item.picture.str()];  // painted below; a picture that cannot be painted stays clear
            missing.push_back(d.item.picture.str());
        }
    PaintMasks(missing);
    for (Drawn& d : out) d.mask = &Masks()[d.item.picture.str()];
    return out;
}

PartSight Sight(const std::vector<Drawn>& drawn, size_t index, const CrowdView& view) {
    const Drawn& d = drawn[index];
    PartSight s{d.owner, static_cast<TraitPart>(d.part), 0, 0, ""};
    int total = 0, covered = 0, outside = 0;
    std::map<std::string, int> by;
    for (int py = 0; py < kMaskSize; ++py)
        for (int px = 0; px < kMaskSize; ++px) {
            if (!d.mask->At(px, py)) continue;
            ++total;
            const Vector2 p = d.World(px, py);
            bool off = !view.safeArea.Contains(p);
            for (const Rect& r : view.keepOut) off = off || r.Contains(p);
            if (off) ++outside;
            // Pictures of the same creature do not count as cover. The search stops at the first
            // hit, so a pixel under three pictures is counted once, for the lowest of them.
            for (size_t j = index + 1; j < drawn.size(); ++j)
                if (drawn[j].owner != d.owner && drawn[j].OpaqueAt(p)) {
                    ++covered;
                    ++by[drawn[j].owner >= 0 ? "creature " + std::to_string(drawn[j].owner)
                                             : drawn[j].item.picture.str()];
                    break;
                }
        }
    // Without opaque pixels both shares stay 0 instead of dividing by zero.
    if (total > 0) {
        s.covered = static_cast<float>(covered) / static_cast<float>(total);
        s.outside = static_cast<float>(outside) / static_cast<float>(total);
    }
    // The strict comparison keeps the first name on a tie, in text order: with 300 pixels each,
    // "creature 10" wins over "creature 2".
    for (const auto& [who, n] : by)
        if (s.coveredBy.empty() || n > by[s.coveredBy]) s.coveredBy = who;
    return s;
}

}  // namespace

const char* TraitPartName(TraitPart part) {
    switch (part) {
        case TraitPart::Hair: return "hair";
        case TraitPart::Eyes: return "eyes";
        case TraitPart::Nose: return "nose";
        case TraitPart::Feet: return "feet";
    }
    return "?";
}

void KeepOutOf(CrowdView& view, const GameObject* uiElement) {
    if (!uiElement || !uiElement->activeInHierarchy()) return;
    // Frame units (origin lower-left) to the world the camera shows.
    const Rect r = RectTransform::WorldRectOf(uiElement);
    // Scales the 2048 x 1536 frame to the camera's rectangle: if that is 1024 wide from x = -512,
    // an element at x 1024 and 200 wide goes to x 0 and 100 wide. So safeArea must be set before
    // this is called.
    const float sx = view.safeArea.width / 2048.0f, sy = view.safeArea.height / 1536.0f;
    view.keepOut.push_back({view.safeArea.x + r.x * sx, view.safeArea.y + r.y * sy, r.width * sx, r.height * sy});
}

CrowdView CurrentView() {
    CrowdView view;
    DrawList frame;
    // The frame is built only for its worldView, which KeepOutOf needs below; without a HUD the
    // view has no keep-out rectangles.
    Drawing::BuildFrame(frame);
    view.safeArea = frame.worldView;
    HUDController* hud = HUDController::Instance();
    if (!hud) return view;
    for (const auto& group : hud->_buttonGroups) {
        if (!group || !group->gameObject()->activeInHierarchy()) continue;
        for (const auto* button :
             {&group->_helpButton, &group->_mapButton, &group->_arrowButton, &group->_skipButton})
            KeepOutOf(view, button->get());
    }
    return view;
}

std::vector<PartSight> MeasureCrowd(const std::vector<WumbelinController*>& creatures, const CrowdView& view) {
    std::vector<PartSight> out;
    const std::vector<Drawn> drawn = DrawnPictures(creatures);
    for (size_t i = 0; i < drawn.size(); ++i)
        if (drawn[i].part >= 0) out.push_back(Sight(drawn, i, view));
    return out;
}

std::vector<std::string> HiddenParts(const std::vector<WumbelinController*>& creatures,
                                     const std::vector<PartSight>& sights, float mostCovered, float mostOutside) {
    std::vector<std::string> out;
    for (const PartSight& s : sights) {
        // A share equal to its limit passes. Shares are printed without decimals, so with a limit
        // of 0.2 a share of 0.204 is listed and reads 20%.
        if (s.covered <= mostCovered && s.outside <= mostOutside) continue;
        // The list must be the one that was measured, as s.creature is an index into it.
        const WumbelinController* wc = creatures[static_cast<size_t>(s.creature)];
        const Vector3 at = wc->transform()->position();
        std::ostringstream line;
        line.setf(std::ios::fixed);
        line.precision(0);
        line << "creature " << s.creature << " ("
             << (wc->Data() ? Wumbelin::GetWumbelinDescription(*wc->Data()) : "no record") << " at " << at.x << ", "
             << at.y << "): " << TraitPartName(s.part) << " " << s.covered * 100 << "% covered"
             << (s.coveredBy.empty() ? "" : " (most by " + s.coveredBy + ")") << ", " << s.outside * 100
             << "% off the view";
        out.push_back(line.str());
    }
    return out;
}

std::vector<int> TallParty() {
    std::vector<int> codes;
    const int feet[] = {1, 2, 4};
    // i = 0 gives 0 + 0 + 15 + 1 = 16 and i = 1 gives 125 + 25 + 20 + 2 = 172. The i / 5 shifts
    // the second term after each five steps, so no two of the sixteen codes are equal.
    for (int i = 0; i < 16; ++i)
        codes.push_back((i % 5) * 125 + ((i / 5 + i) % 5) * 25 + ((i + 3) % 5) * 5 + feet[i % 3]);
    return codes;
}

}  // namespace wbn::testing

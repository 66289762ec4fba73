// The creature's contact sheets: labelled PNGs of every trait in every view,
// all 625 appearances, a row of sixteen and each animation's key frames,
// drawn through the game's own creature (the template, its clips and symbols)
// and painted by the software painter that makes the game's screenshots, so a
// sheet shows exactly what the game draws.
//
//   wbn_contact_sheet OUT_DIR
//
// Writes traits-<attribute>.png, appearances-<view>.png, row-of-16.png and
// animations-<feet>.png into OUT_DIR; exits 1 when a sheet cannot be written.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/EntityAnimationController.h"
#include "actors/WumbelinController.h"
#include "actors/WumbelinTemplate.h"
#include "core/records/Wumbelin.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/draw/Camera.h"
#include "platform/draw/Drawing.h"
#include "platform/object/Engine.h"
#include "platform/object/Log.h"

using namespace wbn;
using namespace wbn::platform;

namespace {

const char* const kAttributes[4] = {"hair", "eyes", "nose", "feet"};
const Color kPanel{1.0f, 0.969f, 0.91f, 1};    // #fff7e8
const Color kInk{0.169f, 0.137f, 0.251f, 1};   // #2b2340
const Color kGrid{0.72f, 0.70f, 0.78f, 1};
const Color kGround{0.561f, 0.82f, 0.416f, 1};  // #8fd16a
// The tallest a creature stands, in its own units: a hat on a hovering propeller (202 + a lift of 30);
// a jump takes it 140 higher. Every cell fits these, so no creature reaches into the next one.
constexpr float kTallest = 232;
constexpr float kJump = 140;

// A pose of the creature: an animation's label and a frame offset within it, or the first frame
// of its range whose part pictures match (a blink, a foot's second phase).
struct Pose {
    std::string name;
    std::string label;
    int offset = 0;
    std::string wantPicture;  // the first frame of the range where some part shows a picture ending so
    bool mirror = false;
};

// A sheet being laid out: creatures placed in the world frame, and labels and lines over them.
class Sheet {
public:
    explicit Sheet(Engine& engine) : engine_(engine) {}
    ~Sheet() { Clear(); }

    WumbelinController* Place(int code, Vector2 at, float scale) {
        WumbelinController* wc = WumbelinController::InstantiateNewController();
        if (!wc) return nullptr;
        wc->InitWithData(std::make_shared<Wumbelin>(Wumbelin::DecodeAppearance(code)), true);
        wc->IdleAllowed(false);
        wc->transform()->localPosition = {at.x, at.y, 0};
        wc->transform()->localScale = {scale, scale, 1};
        creatures_.emplace_back(wc);
        return wc;
    }
    void Text(Rect box, const std::string& text, float size, TextAlign align = TextAlign::Center) {
        texts_.push_back({box, text, size, align});
    }
    void Line(Rect box) { lines_.push_back(box); }
    void Ground(Rect box) { grounds_.push_back(box); }

    // Runs a frame (the creatures start), applies the poses, and paints the sheet.
    bool Write(const std::string& file, int width, int height, const std::function<void()>& pose) {
        engine_.Frame();
        if (pose) pose();
        const int id = Drawing::AddOverlay(0, [this](DrawList& list) { Overlay(list); });
        DrawList list = Drawing::BuildFrame();
        Drawing::RemoveOverlay(id);
        std::string error;
        const bool ok = sdl::WriteScreenshot(list, width, height, file, &error);
        std::printf("%s %s\n", ok ? "wrote" : "FAILED", file.c_str());
        if (!ok) std::fprintf(stderr, "contact sheet: %s\n", error.c_str());
        return ok;
    }

    void Clear() {
        for (auto& c : creatures_)
            if (c) Destroy(c->gameObject());
        creatures_.clear();
        texts_.clear();
        lines_.clear();
        grounds_.clear();
        engine_.Frame();
    }

private:
    struct Label {
        Rect box;
        std::string text;
        float size;
        TextAlign align;
    };
    void Overlay(DrawList& list) const {
        for (const Rect& g : grounds_) list.AddRect(DrawSpace::World, g, kGround);
        for (const Rect& l : lines_) list.AddOutline(DrawSpace::World, l, kGrid, 1.5f);
        for (const Label& t : texts_)
            list.AddText(DrawSpace::World, t.box, t.text, t.size, kInk, t.align, TextVAlign::Middle, true);
    }

    Engine& engine_;
    std::vector<Ref<WumbelinController>> creatures_;
    std::vector<Label> texts_;
    std::vector<Rect> lines_;
    std::vector<Rect> grounds_;
};

std::vector<EntityAnimationController*> Parts(WumbelinController* wc) {
    return {wc->BodyController(), wc->FeetController(),  wc->NoseController(),
            wc->EyesController(), wc->HairController(), wc->NoseBehindController()};
}

// Stops all six parts at one frame of the clips' shared layout.
void ShowFrame(WumbelinController* wc, int frame) {
    for (auto* p : Parts(wc))
        if (p) p->SetFrameAndStop(frame);
}

bool ShowsPictureEnding(WumbelinController* wc, const std::string& ending) {
    for (auto* player : {wc->_feet.get(), wc->_eyes.get()})
        for (const ShownSymbol& s : player->WorldSymbols())
            if (s.picture.size() >= ending.size() &&
                s.picture.compare(s.picture.size() - ending.size(), ending.size(), ending) == 0)
                return true;
    return false;
}

void ShowPose(WumbelinController* wc, const Pose& pose) {
    EntityAnimationController* body = wc->BodyController();
    const int start = body->GetIndexOfFrameName(pose.label);
    const int end = body->GetIndexOfFrameName(pose.label + "_end");
    ShowFrame(wc, start + pose.offset);
    if (!pose.wantPicture.empty())
        for (int f = start; f <= end; ++f) {
            ShowFrame(wc, f);
            if (ShowsPictureEnding(wc, pose.wantPicture)) break;
        }
    if (pose.mirror) wc->SetOrientation(Orient::LEFT);
}

const std::vector<Pose>& TraitPoses() {
    static const std::vector<Pose> poses = {
        {"front", "front", 0, "", false},           {"3/4 front", "34front", 0, "", false},
        {"profile", "walk_profile", 0, "", false},   {"3/4 back", "walk_34back", 0, "", false},
        {"blink", "idle_blink", 0, "_closed", false}, {"feet, 2nd phase", "walk_profile", 0, "_b", false},
        {"facing left", "34front", 0, "", true},
    };
    return poses;
}

// Every trait of one attribute: a row per trait, a column per pose, at full size.
bool TraitSheet(Engine& engine, const std::string& dir, int attribute) {
    Sheet sheet(engine);
    const auto& poses = TraitPoses();
    const float cellW = 260, cellH = 270, left = -1000, top = 700;
    const float x0 = left + 180;
    sheet.Text({-1000, 700, 2000, 60}, std::string("Every ") + kAttributes[attribute] + " trait in every pose", 44);
    std::vector<std::pair<WumbelinController*, const Pose*>> placed;
    for (size_t c = 0; c < poses.size(); ++c)
        sheet.Text({x0 + cellW * c, top - 70, cellW, 40}, poses[c].name, 28);
    for (int t = 0; t < 5; ++t) {
        const float y = top - 100 - cellH * (t + 1);
        sheet.Text({left, y, 180, cellH}, Wumbelin::TRAIT_NAMES[attribute][t], 32, TextAlign::Left);
        int traits[4] = {0, 0, 0, 0};
        traits[attribute] = t;
        const int code = traits[0] * 125 + traits[1] * 25 + traits[2] * 5 + traits[3];
        for (size_t c = 0; c < poses.size(); ++c) {
            const float x = x0 + cellW * c;
            sheet.Line({x, y, cellW, cellH});
            sheet.Ground({x + 20, y + 36, cellW - 40, 4});
            placed.push_back({sheet.Place(code, {x + cellW / 2, y + 40}, 1), &poses[c]});
        }
    }
    return sheet.Write(dir + "/traits-" + kAttributes[attribute] + ".png", 2048, 1536, [&] {
        for (auto& [wc, pose] : placed)
            if (wc) ShowPose(wc, *pose);
    });
}

std::string TraitPair(int a, int ta, int b, int tb) {
    return std::string(Wumbelin::TRAIT_NAMES[a][ta]) + "\n" + Wumbelin::TRAIT_NAMES[b][tb];
}

// All 625 appearances: rows hair x eyes, columns nose x feet, each creature about 40 units tall.
bool AppearanceSheet(Engine& engine, const std::string& dir, const Pose& pose, const std::string& name) {
    Sheet sheet(engine);
    const float cellW = 72, cellH = 55, left = -1010, top = 740;
    const float x0 = left + 150, y0 = top - 110;
    sheet.Text({-1000, top - 30, 2000, 34}, "All 625 appearances (" + pose.name +
                                                "): rows hair and eyes, columns nose and feet", 26);
    for (int c = 0; c < 25; ++c)
        sheet.Text({x0 + cellW * c, y0 + 4, cellW, 60}, TraitPair(2, c / 5, 3, c % 5), 13);
    std::vector<WumbelinController*> placed;
    for (int r = 0; r < 25; ++r) {
        const float y = y0 - cellH * (r + 1);
        sheet.Text({left, y, 146, cellH}, TraitPair(0, r / 5, 1, r % 5), 15, TextAlign::Right);
        for (int c = 0; c < 25; ++c) {
            const float x = x0 + cellW * c;
            sheet.Line({x, y, cellW, cellH});
            placed.push_back(sheet.Place(r * 25 + c, {x + cellW / 2, y + 3}, (cellH - 4) / kTallest));
        }
    }
    return sheet.Write(dir + "/appearances-" + name + ".png", 4096, 3072, [&] {
        for (auto* wc : placed)
            if (wc) ShowPose(wc, pose);
    });
}

// Sixteen different creatures at half size in a row, as a puzzle lines them up.
bool RowOfSixteen(Engine& engine, const std::string& dir) {
    Sheet sheet(engine);
    sheet.Text({-1000, 600, 2000, 60}, "A row of sixteen at half size (90 units)", 40);
    const int codes[16] = {0, 156, 312, 468, 624, 31, 187, 343, 499, 62, 218, 374, 530, 93, 249, 405};
    std::vector<WumbelinController*> placed;
    for (int row = 0; row < 3; ++row) {
        const float y = 300 - row * 400;
        sheet.Ground({-1000, y - 4, 2000, 4});
        for (int i = 0; i < 16; ++i) placed.push_back(sheet.Place(codes[i], {-900 + i * 120.0f, y}, 0.5f));
    }
    const Pose poses[3] = {{"front", "front", 0, "", false},
                           {"3/4 front", "34front", 0, "", false},
                           {"profile", "walk_profile", 0, "", false}};
    return sheet.Write(dir + "/row-of-16.png", 2048, 1536, [&] {
        for (size_t i = 0; i < placed.size(); ++i)
            if (placed[i]) ShowPose(placed[i], poses[i / 16]);
    });
}

// Each animation's key frames for one kind of feet: a row per animation, frames spread evenly.
bool AnimationSheet(Engine& engine, const std::string& dir, int feet) {
    Sheet sheet(engine);
    const int kKeys = 10;
    const float cellW = 180, cellH = 112, left = -1010, top = 750;
    const float x0 = left + 220;
    sheet.Text({-1000, top - 40, 2000, 40},
               std::string("Key frames of every animation, feet: ") + Wumbelin::TRAIT_NAMES[3][feet], 30);
    struct Placed {
        WumbelinController* wc;
        int label;
        int key;
    };
    std::vector<Placed> placed;
    for (int a = 0; a < 13; ++a) {
        const float y = top - 60 - cellH * (a + 1);
        sheet.Text({left, y, 210, cellH}, kWumbelinAnimationLabels[static_cast<size_t>(a)], 22, TextAlign::Right);
        const int code = ((a * 2) % 5) * 125 + ((a + 1) % 5) * 25 + ((a * 3) % 5) * 5 + feet;
        for (int k = 0; k < kKeys; ++k) {
            const float x = x0 + cellW * k;
            sheet.Line({x, y, cellW, cellH});
            sheet.Ground({x + 10, y + 8, cellW - 20, 2});
            placed.push_back({sheet.Place(code, {x + cellW / 2, y + 10}, (cellH - 14) / (kTallest + kJump)), a, k});
        }
    }
    return sheet.Write(dir + "/animations-" + Wumbelin::TRAIT_NAMES[3][feet] + ".png", 4096, 3072, [&] {
        for (const Placed& p : placed) {
            if (!p.wc) continue;
            const std::string label = kWumbelinAnimationLabels[static_cast<size_t>(p.label)];
            EntityAnimationController* body = p.wc->BodyController();
            const int start = body->GetIndexOfFrameName(label), end = body->GetIndexOfFrameName(label + "_end");
            ShowFrame(p.wc, start + (end - start) * p.key / (kKeys - 1));
        }
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: wbn_contact_sheet OUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::filesystem::create_directories(dir);
    Log::SetEcho(false);
    Engine engine(std::make_unique<HeadlessBackend>());
    RegisterWumbelinTemplates(engine.templates());
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->localPosition = {0, 0, -10};
    cam->AddComponent<Camera>()->backgroundColor = kPanel;

    bool ok = true;
    for (int a = 0; a < 4; ++a) ok = TraitSheet(engine, dir, a) && ok;
    ok = AppearanceSheet(engine, dir, {"front", "front", 0, "", false}, "front") && ok;
    ok = AppearanceSheet(engine, dir, {"3/4 front", "34front", 0, "", false}, "34front") && ok;
    ok = RowOfSixteen(engine, dir) && ok;
    for (int f = 0; f < 5; ++f) ok = AnimationSheet(engine, dir, f) && ok;
    return ok ? 0 : 1;
}

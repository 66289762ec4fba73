/*
 * Lays out bodies, labels and lines in the world frame and paints them into image files without a
 * window. RunSheets makes the headless engine, its templates and the camera, then lets the caller
 * fill and write sheets. A Sheet gathers bodies and overlay items until Write runs a frame, calls
 * the pose callback, builds the draw list and paints it. The Show functions are meant for that
 * callback: they stop the parts at a frame looked up by label on the body part, which works
 * because the parts share one frame layout.
 */
#include "app/ContactSheet.h"

#include <cstdio>
#include <filesystem>

#include "actors/EntityAnimationController.h"
#include "actors/WumbelinController.h"
#include "actors/WumbelinTemplate.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/clips/ClipPlayer.h"
#include "platform/draw/Camera.h"
#include "platform/object/Engine.h"
#include "platform/object/Log.h"

namespace wbn::sheet {

using namespace platform;

namespace {

// Every part controller a body kind may have; a kind without one answers none.
std::vector<EntityAnimationController*> Parts(MultipartBodyController* body) {
    return {body->BodyController(),         body->FeetController(),      body->FootFrontController(),
            body->FootBackController(),     body->NoseController(),      body->EyesController(),
            body->HairController(),         body->NoseBehindController(), body->ShadowController()};
}

bool EndsWith(const std::string& s, const std::string& ending) {
    // The size test must come first, as the unsigned subtraction would wrap around for a string
    // shorter than the ending.
    return s.size() >= ending.size() && s.compare(s.size() - ending.size(), ending.size(), ending) == 0;
}

// Whether the feet (the front foot of a two-footed body) or the eyes show a picture ending so.
bool ShowsPictureEnding(MultipartBodyController* body, const std::string& ending) {
    EntityAnimationController* feet = body->FeetController() ? body->FeetController() : body->FootFrontController();
    for (EntityAnimationController* part : {feet, body->EyesController()}) {
        ClipPlayer* player = part ? part->GetComponent<ClipPlayer>() : nullptr;
        if (!player) continue;
        for (const ShownSymbol& s : player->WorldSymbols())
            if (EndsWith(s.picture, ending)) return true;
    }
    return false;
}

}  // namespace

void ShowFrame(MultipartBodyController* body, int frame) {
    for (EntityAnimationController* p : Parts(body))
        if (p) p->SetFrameAndStop(frame);
}

void ShowPose(MultipartBodyController* body, const Pose& pose) {
    EntityAnimationController* main = body->BodyController();
    // The range is looked up on the body part alone, so the body must have a body controller that
    // knows both the label and its "_end" partner.
    const int start = main->GetIndexOfFrameName(pose.label);
    const int end = main->GetIndexOfFrameName(pose.label + "_end");
    ShowFrame(body, start + pose.offset);
    // The search starts at the label's first frame and ignores the offset. For the pose
    // "idle_blink" with "_closed" it steps through the range until the feet or eyes show such a
    // picture; if none does, the body stays at the last frame.
    if (!pose.wantPicture.empty())
        for (int f = start; f <= end; ++f) {
            ShowFrame(body, f);
            if (ShowsPictureEnding(body, pose.wantPicture)) break;
        }
    body->SetOrientation(pose.mirror ? Orient::LEFT : Orient::RIGHT);
}

void ShowKeyFrame(MultipartBodyController* body, const std::string& label, int key, int keys) {
    EntityAnimationController* main = body->BodyController();
    const int start = main->GetIndexOfFrameName(label), end = main->GetIndexOfFrameName(label + "_end");
    // Multiplying before dividing keeps the integer result close to even spacing: for frames 10 to
    // 30 and 10 keys, key 4 gives 10 + 80 / 9 = 18 and key 9 gives exactly 30. `keys` must be at
    // least 2, since keys - 1 is the divisor.
    ShowFrame(body, start + (end - start) * key / (keys - 1));
}

void MakeCamera() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->localPosition = {0, 0, -10};
    cam->AddComponent<Camera>()->backgroundColor = kPanel;
}

int RunSheets(int argc, char** argv, const char* usage, const std::function<void(TemplateRegistry&)>& addTemplates,
              const std::function<bool(Engine&, const std::string&)>& writeSheets) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", usage);
        return 2;
    }
    const std::string dir = argv[1];
    std::filesystem::create_directories(dir);
    Log::SetEcho(false);
    // The engine lives only as long as this call. Every Sheet made in `writeSheets` must be gone
    // when that returns, because a sheet keeps a reference to the engine and runs a frame on it in
    // its destructor.
    Engine engine(std::make_unique<HeadlessBackend>());
    RegisterWumbelinTemplates(engine.templates());
    if (addTemplates) addTemplates(engine.templates());
    MakeCamera();
    return writeSheets(engine, dir) ? 0 : 1;
}

Sheet::~Sheet() {
    for (auto& b : bodies_)
        if (b) Destroy(b->gameObject());
    // The same engine serves the next sheet, so a frame is run after the Destroy calls, before
    // another sheet is filled.
    engine_.Frame();
}

WumbelinController* Sheet::Creature(std::shared_ptr<Wumbelin> record, Vector2 at, float scale) {
    WumbelinController* wc = WumbelinController::InstantiateNewController();
    if (!wc) return nullptr;
    wc->InitWithData(std::move(record), true);
    wc->IdleAllowed(false);
    return Place(wc, at, scale);
}

void Sheet::Keep(MultipartBodyController* body, Vector2 at, float scale) {
    body->transform()->localPosition = {at.x, at.y, 0};
    body->transform()->localScale = {scale, scale, 1};
    bodies_.emplace_back(body);
}

bool Sheet::Write(const std::string& file, int width, int height, const std::function<void()>& pose) {
    engine_.Frame();
    if (pose) pose();
    // The overlay is registered for a single BuildFrame. Removing it keeps these labels off later
    // sheets and stops the callback from outliving the `this` it captured; the built list is what
    // gets painted.
    const int id = Drawing::AddOverlay(0, [this](DrawList& list) { Overlay(list); });
    DrawList list = Drawing::BuildFrame();
    Drawing::RemoveOverlay(id);
    std::string error;
    const bool ok = sdl::WriteScreenshot(list, width, height, file, &error);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", file.c_str());
    if (!ok) std::fprintf(stderr, "%s: %s\n", program_.c_str(), error.c_str());
    return ok;
}

void Sheet::Overlay(DrawList& list) const {
    for (const Rect& g : grounds_) list.AddRect(DrawSpace::World, g, kGround);
    for (const Rect& l : lines_) list.AddOutline(DrawSpace::World, l, kGrid, 1.5f);
    for (const Label& t : texts_)
        list.AddText(DrawSpace::World, t.box, t.text, t.size, kInk, t.align, TextVAlign::Middle, true);
}

}  // namespace wbn::sheet

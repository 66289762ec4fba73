// The journey fixture: a shell started on a prepared device, research records read from the log, taps.
#include "journey/JourneyFixture.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "actors/WumbelinTemplate.h"
#include "core/save/SaveStore.h"
#include "platform/draw/Camera.h"
#include "platform/draw/Drawing.h"
#include "platform/input/Input.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/RectTransform.h"
#include "shell/ShellScenes.h"
#ifdef WBN_HAVE_SDL
#include "platform/backend/sdl/SdlBackend.h"
#endif

namespace wbn::testing {

using namespace platform;

// Builds a headless game for journey tests and gives them ways to start it, tap it and read its
// log. SetUp registers scenes and templates and writes the device's save; StartShell then loads
// the main scene and waits on ShellReady. Records depends on the debug content switched on in
// SetUp, since it finds research records only as echoed log lines. Taps go from world units
// through ToScreen into the injected input.
void JourneyTest::SetUp() {
    EngineTest::SetUp();
    ShellOptions::debugContent = true;  // research records are echoed to the log
    RegisterShellScenes(engine().scenes());
    RegisterWumbelinTemplates(engine().templates());
    RegisterScenes();
    RegisterPlaceholderModuleScenes(engine().scenes());
    PrepareDevice();
}

void JourneyTest::PrepareDevice(const std::vector<std::string>& players) {
    auto& store = KeyValueStore::Current();
    store.SetFloat(SaveStore::SAVE_VERSION_KEY, SaveStore::SAVE_VERSION_NUMBER);
    // Starts from a new list instead of loading the stored one, so a test can call this again with
    // its own players before the shell starts.
    UserNames names;
    names.havePlayedIntro = true;
    for (const auto& p : players) names.AddName(p);
    SaveStore::SaveUserNames(store, names);
}

bool JourneyTest::ShellReady() {
    MainController* s = MainController::Instance();
    // The null checks come first because this is polled from the first frame, when the controllers
    // may not exist yet.
    return s && HUDController::Instance() && !s->ModuleIsLoading() && s->ActiveModule() && !s->LoadingScreenShown();
}

void JourneyTest::StartShell() {
    SceneManager::LoadScene(MainController::MAIN_SCENE);
    ASSERT_TRUE(RunUntil([] { return ShellReady(); }, 600)) << logs().Dump();
}

void JourneyTest::StartWithPlayer(const std::string& player) {
    // The shell has to be up first, as dm() dereferences the data manager's instance.
    StartShell();
    ASSERT_TRUE(dm().AddNewUsername(player));
}

std::vector<nlohmann::ordered_json> JourneyTest::Records(WBNLogEventType type) {
    static const std::string kHead = "Research record: ";
    const std::string event = std::to_string(static_cast<int>(type));
    std::vector<nlohmann::ordered_json> out;
    for (const auto& line : logs().lines()) {
        const auto at = line.text.find(kHead);
        if (at == std::string::npos) continue;
        // Parsing without exceptions turns a malformed line into a non-object, which is skipped.
        // The "data" field is itself JSON held in a string, hence the second parse.
        const auto record = nlohmann::ordered_json::parse(line.text.substr(at + kHead.size()), nullptr, false);
        if (!record.is_object() || record.value("event_id", "") != event) continue;
        out.push_back(nlohmann::ordered_json::parse(record.value("data", "{}"), nullptr, false));
    }
    return out;
}

nlohmann::ordered_json JourneyTest::LastRecord(WBNLogEventType type) {
    auto all = Records(type);
    return all.empty() ? nlohmann::ordered_json() : all.back();
}

Vector2 JourneyTest::ToScreen(Vector2 world) {
    if (auto* c = Camera::main()) return c->WorldToScreenPoint(world).xy();
    return Camera::DefaultWorldToScreen(world);
}

Vector2 JourneyTest::WorldCentre(const GameObject* go) {
    const Rect r = RectTransform::WorldRectOf(go);
    // The rectangle is measured from the corner at world (-1024, -768): x 924 with width 200 has
    // its middle at 1024, which is world 0.
    return {r.x + r.width / 2 - 1024, r.y + r.height / 2 - 768};
}

void JourneyTest::Click(Vector2 world) {
    Input::InjectPointerMove(ToScreen(world));
    Input::InjectPointerDown(ToScreen(world));
    RunFrames(1);
    // The screen point is worked out again, so the release follows a camera that moved during the
    // frame between.
    Input::InjectPointerUp(ToScreen(world));
    RunFrames(1);
}

void JourneyTest::Click(const Component* widget) {
    ASSERT_NE(widget, nullptr);
    Click(WorldCentre(widget->gameObject()));
}

bool JourneyTest::Screenshot(const std::string& file) {
#if defined(WBN_HAVE_SDL) && defined(WBN_SCREENSHOT_DIR)
    std::string error;
    std::filesystem::create_directories(WBN_SCREENSHOT_DIR);
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value.
    const bool written = sdl::WriteScreenshot(Drawing::BuildFrame(), 1024, 768,
                                              std::string(WBN_SCREENSHOT_DIR) + "/" + file, &error);
    EXPECT_TRUE(written) << error;
    return written;
#else
    (void)file;
    return true;
#endif
}

}  // namespace wbn::testing

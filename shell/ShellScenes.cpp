/*
 * Builds the shell's scenes in code and registers them by name. RegisterShellScenes stores one
 * builder for each scene along with the object templates; a builder makes its objects, connects
 * the buttons and hands the controllers pointers to the parts they will drive. BuildMainScene
 * makes the parts that the shell keeps using, such as the data service, the sound objects, the
 * loading screen and the research panels. RegisterPlaceholderModuleScenes then fills the scene
 * names still free, so it has to run after the real scenes are registered. The builders read
 * ShellOptions as they run, so options must be set before a scene is built.
 */
#include "shell/ShellScenes.h"

#include "shell/DataManager.h"
#include "core/content/GameStringKeys.h"
#include "core/content/MapPaths.h"
#include "core/content/ModuleLookup.h"
#include "platform/audio/AudioSource.h"
#include "platform/draw/Camera.h"
#include "platform/object/Log.h"
#include "platform/object/Resources.h"
#include "platform/ui/RectTransform.h"
#include "shell/AmbientSoundController.h"
#include "shell/ClosedCaptioningController.h"
#include "shell/DialogBoxController.h"
#include "shell/HUDController.h"
#include "shell/GameStringText.h"
#include "shell/HUDScene.h"
#include "shell/IntroController.h"
#include "shell/LoadingScreen.h"
#include "shell/MainController.h"
#include "shell/MessagePanel.h"
#include "shell/ModuleRoot.h"
#include "shell/MusicController.h"
#include "shell/LogOutput.h"
#include "shell/MapPanels.h"
#include "shell/PlaceholderModuleController.h"
#include "shell/SecondaryAudioController.h"
#include "shell/SplashController.h"
#include "shell/TraceHavenPanels.h"
#include "shell/UiBuild.h"

namespace wbn {

using namespace platform;

namespace {

// This file's own panel and ink colours. BuildIntro names shellui::kPanel and shellui::kInk in
// full, so a change here does not reach the intro.
const Color kPanel(0.98f, 0.95f, 0.85f, 1);
const Color kShade(0, 0, 0, 0.5f);
// The one outline and text colour of the game's pictures.
const Color kInk(0x2b / 255.0f, 0x23 / 255.0f, 0x40 / 255.0f, 1);

// The object names run against the order of making: "Splash 2", the titled picture, is made first
// and "Splash 1" after it over the same full frame. The controller is handed just "Splash 1" and
// the Continue button.
void BuildSplash(Scene&) {
    GameObject* root = GameObject::Create("Splash");
    auto* cam = root->AddComponent<Camera>();
    cam->backgroundColor = Color::white();
    Canvas* canvas = shellui::MakeCanvas("Splash Canvas", 0, root->transform());
    // The party on the isle's beach (scripts/draw-splash), the title on the picture's banner.
    Image* second = shellui::MakeImage("Splash 2", canvas->transform(), Rect(0, 0, 2048, 1536), Color::white(),
                                       "art/Splash/Splash");
    shellui::MakeText("Title", second->transform(), Rect(424, 1190, 1200, 240), "Wumbelins", 160,
                      TextAnchor::MiddleCenter, kInk);
    Image* first = shellui::MakeImage("Splash 1", canvas->transform(), Rect(0, 0, 2048, 1536), Color::white());
    shellui::MakeText("Makers", first->transform(), Rect(0, 650, 2048, 200), "A game about puzzles and friends", 72,
                 TextAnchor::MiddleCenter, Color(0.2f, 0.2f, 0.2f));
    Button* cont = shellui::MakeButton("Continue", canvas->transform(), Rect(824, 100, 400, 120), "Continue");
    auto* splash = root->AddComponent<SplashController>();
    splash->_isSplitBinary = ShellOptions::splitInstall;
    splash->_splash1 = first->gameObject();
    splash->_continueButton = cont->gameObject();
    // The button hangs under the same root that carries the controller, so the captured pointer
    // belongs to the same object tree as the button that uses it.
    cont->onClick.AddPersistentListener([splash] { splash->OnContinueButton(); });
}

// The warning that the research session's inactivity limit is near: what is coming, and an OK that
// keeps the child playing (a press is activity, which the research client passes on to the service).
TraceHavenInactivityPanel* BuildInactivityPanel(Transform* parent) {
    GameObject* go = shellui::MakeImage("Inactivity", parent, Rect(0, 0, 2048, 1536), kShade)->gameObject();
    auto* panel = go->AddComponent<TraceHavenInactivityPanel>();
    // Centred on the 2048 by 1536 frame: (2048 - 1300) / 2 = 374 and (1536 - 650) / 2 = 443.
    // Inside the box y counts upwards: OK takes 50 to 200, the message 250 to 450, the title 470
    // to 580, and the ribbon ends at the top edge, 632 + 18 = 650. A change of the box's size
    // means working these out again.
    Image* box = shellui::MakeImage("Box", go->transform(), Rect(374, 443, 1300, 650), kPanel);
    shellui::MakeImage("Ribbon", box->transform(), Rect(0, 632, 1300, 18), shellui::kAccent);
    shellui::MakeText("Title", box->transform(), Rect(60, 470, 1180, 110), "Are you still there?", 64,
                      TextAnchor::MiddleCenter, kInk);
    shellui::MakeText("Message", box->transform(), Rect(60, 250, 1180, 200),
                      "Your research session will end soon. Press OK to keep playing.", 48, TextAnchor::MiddleCenter,
                      kInk);
    // Left empty: the panel shows no count-down.
    panel->_timerDisplay = shellui::MakeText("Timer", box->transform(), Rect(60, 210, 1180, 40), "", 40);
    Button* ok = shellui::PillButton("OK", box->transform(), Rect(470, 50, 360, 150), true, 52);
    shellui::SetLabel(ok->GetComponentInChildren<Text>(true), "OK");
    ok->onClick.AddPersistentListener([panel] { panel->Hide(); });
    // Switched off once its parts are connected; OnInactivityWarning reaches it through the
    // pointer returned here.
    go->SetActive(false);
    return panel;
}

// The camera, sound objects, loading screen and research canvas become children of the shell's
// object, while DataManager gets a root object of its own. The panels start switched off, so the
// shell is given direct pointers to them and need not search for them.
void BuildMainScene(Scene&) {
    GameObject* shellObj = GameObject::Create("MainController");
    GameObject* camObj = GameObject::Create("Main Camera", shellObj->transform());
    camObj->AddComponent<Camera>();
    auto* shell = shellObj->AddComponent<MainController>();

    GameObject* dmObj = GameObject::Create("DataManager");
    auto* dm = dmObj->AddComponent<DataManager>();
    dm->_moduleLookup = ModuleLookup::Load();
    dm->mapPaths = Resources::Load<MapPaths>(MapPaths::RESOURCE_PATH);
    // Copied once, when the scene is built; a later change of ShellOptions does not reach the data
    // service through this line.
    dm->ShowDebugContent = ShellOptions::debugContent;

    // The developer log collector, only with developer content: its lists grow without limit.
    if (ShellOptions::debugContent) GameObject::Create("LogOutput", shellObj->transform())->AddComponent<LogOutput>();

    GameObject* audio = GameObject::Create("SecondaryAudio", shellObj->transform());
    audio->AddComponent<SecondaryAudioController>();
    GameObject* music = GameObject::Create("Music", shellObj->transform());
    music->AddComponent<AudioSource>()->loop = true;
    music->AddComponent<MusicController>();
    GameObject* ambientObj = GameObject::Create("Ambient", shellObj->transform());
    auto* ambient = ambientObj->AddComponent<AmbientSoundController>();
    // Without the list file the controller keeps the sounds it was made with, and the scene is
    // built all the same.
    if (auto lists = Resources::Load<TextAsset>("Main/AmbientSounds"))
        ambient->_moduleSounds = AmbientSoundController::ListsFromJson(lists->Json());

    // The loading screen: three ordinary pictures and the rare one, each with its caption on the
    // banner that the picture leaves for it.
    Canvas* loading = shellui::MakeCanvas("LoadingScreen", 50, shellObj->transform());
    auto* ls = loading->gameObject()->AddComponent<LoadingScreen>();
    // One colour for each loading picture. The loop indexes this array by picture number, so a
    // larger LOADING_PICTURE_COUNT needs further entries here.
    const Color fallback[4] = {Color(0.55f, 0.8f, 0.55f), Color(0.55f, 0.7f, 0.9f), Color(0.9f, 0.75f, 0.5f),
                               Color(0.85f, 0.55f, 0.85f)};
    // The index i ties the picture file, the fallback colour, the caption key and the place in
    // _images together. For i = 2 these are "art/Loading/Loading2", fallback[2],
    // LoadingCaptionKey(2) and _images[2], so pictures cannot be reordered in one of these places
    // alone.
    for (int i = 0; i < GameStringKeys::LOADING_PICTURE_COUNT; ++i) {
        Image* img = shellui::MakeImage("Loading " + std::to_string(i), loading->transform(), Rect(0, 0, 2048, 1536),
                                        Color::white(), "art/Loading/Loading" + std::to_string(i));
        // White leaves a loaded picture untinted; without a picture it would be a blank white
        // frame, so a plain colour takes its place.
        if (!img->sprite) img->color = fallback[i];
        Text* caption = shellui::MakeText("Caption", img->transform(), Rect(394, 150, 1260, 140), "", 88,
                                          TextAnchor::MiddleCenter, kInk);
        caption->wrap = false;  // one line on the banner
        // The text is made empty above because the caption is looked up by this key.
        caption->gameObject()->AddComponent<GameStringText>()->key = GameStringKeys::LoadingCaptionKey(i);
        ls->_images.push_back(img);
    }
    ls->_loadingText = shellui::MakeText("Loading Text", loading->transform(), Rect(0, 100, 2048, 120), "Loading...", 64);
    shell->_loadingScreen = ls;
    loading->gameObject()->SetActive(false);

    // The research panels and the message panel.
    Canvas* th = shellui::MakeCanvas("Panel - Trace Haven", 60, shellObj->transform());
    GameObject* autoObj = shellui::MakeImage("AutoLogin", th->transform(), Rect(0, 0, 2048, 1536), kShade)->gameObject();
    auto* autoPanel = autoObj->AddComponent<TraceHavenAutologinPanel>();
    // Centred as well: (2048 - 1000) / 2 = 524 and (1536 - 400) / 2 = 568. The text inside keeps a
    // margin of 40 on each side, 40 + 920 + 40 = 1000.
    Image* box = shellui::MakeImage("MessageBox", autoObj->transform(), Rect(524, 568, 1000, 400), kPanel);
    autoPanel->_messageBox = box->gameObject();
    autoPanel->_messageText = shellui::MakeText("Text", box->transform(), Rect(40, 40, 920, 320), "", 48);
    autoObj->SetActive(false);
    shell->_autoLoginPanel = autoPanel;

    shell->_inactivity = BuildInactivityPanel(th->transform());

    GameObject* pauseObj = shellui::MakeImage("Pause", th->transform(), Rect(0, 0, 2048, 1536), kShade)->gameObject();
    shell->_pausePanel = pauseObj->AddComponent<TraceHavenPausePanel>();
    pauseObj->SetActive(false);

    // The message panel is a bare box with no full-frame shade behind it, unlike the three panels
    // above.
    GameObject* msgObj = shellui::MakeImage("MessagePanel", th->transform(), Rect(424, 468, 1200, 600), kPanel)->gameObject();
    auto* msg = msgObj->AddComponent<MessagePanel>();
    msg->m_title = shellui::MakeText("Title", msgObj->transform(), Rect(40, 460, 1120, 100), "", 56);
    msg->m_message = shellui::MakeText("Message", msgObj->transform(), Rect(40, 180, 1120, 260), "", 40);
    // No listener is added here; the panel is handed the button itself, along with the title and
    // message texts it fills.
    msg->m_okButton = shellui::MakeButton("OK", msgObj->transform(), Rect(500, 40, 200, 100), "OK");
    msgObj->SetActive(false);
    shell->_messagePanel = msg;
}

// The intro module: the movie's card over the whole frame, its title on a banner, and the round
// skip button where the HUD's buttons stand (the HUD shows none here).
void BuildIntro(Scene&) {
    auto* intro = MakeModuleRoot<IntroController>(ModuleName(Module::Intro));
    GameObject* root = intro->gameObject();
    Canvas* canvas = shellui::MakeCanvas("Intro Canvas", 0, root->transform());
    Image* card = shellui::MakeImage("Video", canvas->transform(), Rect(0, 0, 2048, 1536), Color::white());
    // The banner is a child of the card, so switching the card off takes the banner and title with
    // it. The skip button hangs from the canvas instead and has to be switched separately, which
    // is why the controller gets both objects.
    Image* banner = shellui::MakeImage("Banner", card->transform(), Rect(128, 72, 1792, 200), shellui::kPanel);
    banner->color = banner->color.WithAlpha(0.92f);
    Text* title = shellui::MakeText("Title", banner->transform(), Rect(24, 0, 1744, 200), "", 80,
                                    TextAnchor::MiddleCenter, shellui::kInk);
    auto* animation = card->gameObject()->AddComponent<IntroAnimation>();
    animation->picture = card;
    animation->title = title;
    // The movie's own end and a press on skip reach the controller by different methods,
    // OnAnimationDone and OnPlayClick.
    animation->onDone = [intro] { intro->OnAnimationDone(); };
    // Leaves 40 free at the right and at the top: 2048 - 1848 - 160 = 40 and 1536 - 1336 - 160 =
    // 40.
    Button* skip = shellui::IconButton("Click To Skip", canvas->transform(), Rect(1848, 1336, 160, 160),
                                       "art/HUD/SkipButton");
    skip->onClick.AddPersistentListener([intro] { intro->OnPlayClick(); });
    intro->_videoObject = card->gameObject();
    intro->_clickToSkip = skip->gameObject();
}

// One builder serves any module: the caller binds m. It makes a real module root, so code that
// asks for the active module finds one, and IsTheModulesOwnScene tells it apart by its
// controller's type.
void BuildPlaceholder(Module m, Scene&) {
    auto* ctrl = MakeModuleRoot<PlaceholderModuleController>(ModuleName(m));
    GameObject* root = ctrl->gameObject();
    ctrl->module = m;
    Canvas* canvas = shellui::MakeCanvas("Placeholder Canvas", 0, root->transform());
    shellui::MakeText("Name", canvas->transform(), Rect(0, 668, 2048, 200), ModuleName(m), 120, TextAnchor::MiddleCenter,
                 Color::white());
}

}  // namespace

// Stores the builders without running them. The templates go to the engine's own registry and not
// to the one passed in, so an engine has to exist by the time of this call.
void RegisterShellScenes(SceneRegistry& registry) {
    registry.Register(SPLASH_SCENE, BuildSplash);
    registry.Register(MainController::MAIN_SCENE, BuildMainScene);
    registry.Register(MainController::HUD_SCENE, BuildHUDScene);
    registry.Register(ModuleName(Module::Intro), BuildIntro);
    // The shell's object templates come with its scenes.
    RegisterShellTemplates(Engine::Require().templates());
    RegisterMapPanelTemplates(Engine::Require().templates());
}

std::vector<Module> RegisterPlaceholderModuleScenes(SceneRegistry& registry) {
    // Scene names come from the module table, so a renamed scene still gets its stand-in.
    ModuleLookup lookup = ModuleLookup::Load();
    std::vector<Module> stoodIn;
    for (int i = 0; i < MODULE_COUNT; ++i) {
        const Module m = static_cast<Module>(i);
        const std::string scene = lookup.GetSceneNameForModule(m);
        if (scene.empty() || registry.Has(scene)) continue;
        // The module is captured by value because the builder runs long after the loop variable
        // has gone.
        registry.Register(scene, [m](Scene& s) { BuildPlaceholder(m, s); });
        stoodIn.push_back(m);
    }
    return stoodIn;
}

}  // namespace wbn

/*
 * Builds the Dovav Ozav scene out of its layout and registers that builder, together with the
 * templates for the flying entree and the trolls' pizza props. The builder makes the puzzle root
 * first, then looks up named layout objects, adds components to them and stores the results in the
 * controller's fields. Each troll instantiates its pizza from a template while the scene is being
 * built, so the templates have to be registered by then. A missing troll, slot group, display or
 * machine is passed on as null instead of stopping the build.
 */
#include "puzzles/dovav_ozav/DovavOzavScenes.h"

#include "actors/DestinationGroup.h"
#include "actors/SceneLayout.h"
#include "actors/TweenPathFollower.h"
#include "platform/clips/ClipPlayer.h"
#include "puzzles/dovav_ozav/DovavOzavController.h"
#include "puzzles/dovav_ozav/DovavOzavEntreeMachine.h"
#include "puzzles/dovav_ozav/DovavOzavEntreeView.h"
#include "puzzles/dovav_ozav/DovavOzavLogicTest.h"
#include "puzzles/dovav_ozav/DovavOzavMachineUi.h"
#include "puzzles/dovav_ozav/DovavOzavTroll.h"
#include "puzzles/dovav_ozav/Slot.h"
#include "puzzles/frame/PuzzleScene.h"
#include "shell/DataManager.h"

namespace wbn {

using namespace platform;

namespace {

// Indexed by the number WireTrolls gives each troll (0 Rezu, 1 Zudoz, 2 Vuzove), so the two orders
// must stay the same.
constexpr const char* kSlotPaths[] = {"RezuRockPath", "ZudozRockPath", "VuzoveRockPath"};
constexpr const char* kPitPath = "PitPath";
constexpr float kTossFallTime = 0.8f;
const char* const kButtonSounds[] = {"audio/DovavOzav/PIZtopping1", "audio/DovavOzav/PIZtopping2",
                                     "audio/DovavOzav/PIZtopping3"};

// The one place the template key is spelled: "Rezu" gives "DovavOzav/RezuPizza". Registration and
// hand-outs both go through it, so they cannot drift apart.
std::string PizzaTemplate(const std::string& troll) { return "DovavOzav/" + troll + "Pizza"; }

// The group of slots made from the marker children of a layout object, each arriving along `path`.
SlotController* WireSlots(GameObject* layout, const std::string& name, const std::string& path) {
    GameObject* go = FindInLayout(layout, name);
    // A null group is a legal result: DovavOzavTroll::Land then skips the fall and runs its
    // callback at once.
    if (!go) return nullptr;
    auto* group = go->AddComponent<SlotController>();
    // Every child becomes a slot, in child order, so the layout object must hold nothing but slot
    // markers.
    for (Transform* child : go->transform()->children()) {
        auto* slot = child->gameObject()->AddComponent<Slot>();
        slot->pathName = path;
        slot->pathTime = kTossFallTime;
        group->slots.emplace_back(slot);
    }
    return group;
}

// T must be a DovavOzavTroll type. The index picks the rock path, and the pit is one group handed
// to all three trolls.
template <typename T>
T* WireTroll(GameObject* layout, const std::string& name, std::size_t index, SlotController* pit,
             const Vector3& entreeRest) {
    auto* troll = AddClipControllerInLayout<T>(layout, name);
    if (!troll) return nullptr;
    // The layout's order is kept apart because depth events overwrite _orderInLayer and work out
    // each new value from this base.
    troll->_baseSortingOrderInLayer = troll->_orderInLayer;
    troll->discardSlots = WireSlots(layout, name + "RockSlots", kSlotPaths[index]);
    troll->rejectSlots = pit;
    troll->pizzaTemplatePath = PizzaTemplate(name);
    // The first prop is placed beside the layout, under its parent, or under the layout itself if
    // it has none.
    GameObject* root = layout->transform()->parent() ? layout->transform()->parent()->gameObject() : layout;
    if (GameObject* pizza = Instantiate(troll->pizzaTemplatePath, root->transform())) {
        // This position is inherited: each hand-out places the next copy where the previous prop
        // stood, so it is set only here.
        pizza->transform()->SetPosition(entreeRest);
        troll->customEntree = pizza->GetComponent<DovavOzavTrollPizza>();
    }
    return troll;
}

// The machine's display: one picture per layer of the entree.
DovavOzavEntreeView* WireDisplay(GameObject* layout) {
    GameObject* go = FindInLayout(layout, "Display");
    if (!go) return nullptr;
    auto* view = go->AddComponent<DovavOzavEntreeView>();
    // Layers are looked up by path, for example "Display/Cheese", so a picture must sit under the
    // Display object to be found.
    auto layer = [layout](const char* name) { return FindInLayout(layout, std::string("Display/") + name); };
    view->basePizzaLayer = layer("PizzaBase");
    view->cheesePizzaLayer = layer("Cheese");
    view->pepperoniPizzaLayer = layer("Pepperoni");
    view->pepperPizzaLayer = layer("Pepper");
    view->mushroomPizzaLayer = layer("Mushroom");
    view->pineapplePizzaLayer = layer("Pineapple");
    view->baseIceCreamLayer = layer("Cup");
    view->whipIceCreamLayer = layer("Whip");
    view->fudgeIceCreamLayer = layer("Fudge");
    view->sprinklesIceCreamLayer = layer("Sprinkles");
    return view;
}

DovavOzavEntreeMachineController* WireMachine(GameObject* root, GameObject* layout) {
    GameObject* go = FindInLayout(layout, "Machine");
    if (!go) return nullptr;
    auto* machine = go->AddComponent<DovavOzavEntreeMachineController>();
    machine->entreeMachineAnimation = AddClipControllerInLayout<DovavOzavEntreeMachineAnimationController>(layout, "Machine");
    // The display may be null when the layout has none; the machine is still built.
    machine->entreeDisplay = WireDisplay(layout);
    machine->entreeLaunchPosition = FindInLayout(layout, "EntreeLaunch");
    for (const char* path : kButtonSounds) machine->_buttonSoundPaths.emplace_back(path);
    BuildMachineUi(*machine, root, layout);
    return machine;
}

void WireGroups(DovavOzavController& ctl, GameObject* layout) {
    auto group = [layout](const char* name) { return FindComponentInLayout<DestinationGroup>(layout, name); };
    ctl._introDestinationGroup = group("IntroGroup");
    ctl._deliveryStartDestintionGroup = group("DeliveryStartGroup");
    ctl._deliveryEndDestinationGroup = group("DeliveryEndGroup");
    ctl._deliveryReturnDestintionGroup = group("DeliveryReturnGroup");
    ctl._exitDestinationGroup = group("ExitGroup");
    ctl._exitDestinationGroupForDelivery = group("ExitGroupForDelivery");
    ctl._wumbelinSpawnPoint = FindInLayout(layout, "SpawnPoint");
    ctl._rockPizzaTossStartPosition = FindInLayout(layout, "RockTossStart");
    // The same point also gives the trolls' pizza props their place in WireTrolls.
    ctl.deliverEntreeLocation = FindInLayout(layout, "EntreeRest");
}

void WireTrolls(DovavOzavController& ctl, GameObject* root, GameObject* layout) {
    // One pit group serves the controller and every troll, so all rejected pizzas share its slots.
    SlotController* pit = WireSlots(layout, "PitSlots", kPitPath);
    ctl.rejectGroup = pit;
    GameObject* rest = FindInLayout(layout, "EntreeRest");
    // Without an "EntreeRest" object the props stand at the origin.
    const Vector3 at = rest ? rest->transform()->position() : Vector3(0, 0, 0);
    // A troll the layout lacks leaves a null entry, so the others keep their places in the list.
    ctl._trolls = {WireTroll<DovavOzavTrollRezu>(layout, "Rezu", 0, pit, at),
                   WireTroll<DovavOzavTrollZudoz>(layout, "Zudoz", 1, pit, at),
                   WireTroll<DovavOzavTrollVuzove>(layout, "Vuzove", 2, pit, at)};
    // The spare troll only holds toppings while wishes are dealt; it is never seen.
    GameObject* spare = GameObject::Create("SpareTroll", root->transform());
    spare->AddComponent<ClipPlayer>("clips/DovavOzav/Spare");
    ctl._otherTroll = spare->AddComponent<DovavOzavTroll>();
}

void BuildDovavOzav(Scene&) {
    auto* ctl = MakePuzzleRoot<DovavOzavController>(DOVAV_OZAV_SCENE);
    GameObject* root = ctl->gameObject();
    ctl->_puzzleFailureWumbelinCount = 0;
    root->AddComponent<DovavOzavEntreeViewFactory>()->entreeViewPrefab = DOVAV_OZAV_ENTREE_TEMPLATE;
    DataManager* dm = DataManager::Instance();
    // The panel needs a DataManager with debug content switched on; no DataManager counts as off.
    if (dm && dm->ShowDebugContent) GameObject::Create("Logic Test", root->transform())->AddComponent<DovavOzavLogicTest>();

    GameObject* layout = BuildSceneLayout(DOVAV_OZAV_LAYOUT, root->transform());
    // Leaving here keeps the root, the controller and the entree view factory, but the controller
    // has no groups, trolls or machine.
    if (!layout) return;  // the log says why; the module still reports ready with the shell's help
    WireGroups(*ctl, layout);
    WireTrolls(*ctl, root, layout);
    ctl->_entreeMachineController = WireMachine(root, layout);
}

// A clip prop on an object of its own, sorted on "Foreground".
template <typename T>
GameObject* ClipProp(Transform* parent, const std::string& name, const std::string& clip) {
    GameObject* go = GameObject::Create(name, parent);
    auto* player = go->AddComponent<ClipPlayer>(clip);
    player->sortingLayerName = "Foreground";
    auto* c = go->AddComponent<T>();
    c->_sortingLayerName = "Foreground";
    // The layer field is followed by UpdateLayerSorting here as at the other depth changes; keep
    // the two together.
    c->UpdateLayerSorting();
    return go;
}

}  // namespace

void RegisterDovavOzavScenes(SceneRegistry& registry) { registry.Register(DOVAV_OZAV_SCENE, BuildDovavOzav); }

void RegisterDovavOzavTemplates(TemplateRegistry& registry) {
    registry.Register(DOVAV_OZAV_ENTREE_TEMPLATE, [](Transform* parent) {
        GameObject* go = ClipProp<DovavOzavEntreeViewSWF>(parent, "Entree", "clips/DovavOzav/Entree");
        // The entree gets a path follower of its own, while the pizza props are moved through
        // their slot group.
        go->AddComponent<TweenPathFollower>();
        return go;
    });
    for (const char* troll : {"Rezu", "Zudoz", "Vuzove"})
        registry.Register(PizzaTemplate(troll), [troll](Transform* parent) {
            // The lambda outlives the loop, but the captured pointer is to a string literal, which
            // lasts as long as the program.
            return ClipProp<DovavOzavTrollPizza>(parent, std::string(troll) + " Pizza",
                                                 "clips/DovavOzav/" + std::string(troll) + "Pizza");
        });
}

}  // namespace wbn

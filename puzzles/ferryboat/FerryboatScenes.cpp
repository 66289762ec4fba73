/*
 * Builds the ferry puzzle's scene. BuildFerryboat makes the root with its controller, fills the
 * controller's fields from the layout, then reads the boats' data and wires one boat per level.
 * Seats are made in two steps: their objects are looked up while the scene is built, but their
 * components are added later, when the boat's buildSeats function is called. The seat number is
 * the thread through it all, as it picks the same seat in the layout, in the data and in the
 * neighbour lists.
 */
#include "puzzles/ferryboat/FerryboatScenes.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "actors/DestinationGroup.h"
#include "actors/SceneLayout.h"
#include "actors/SortedEntityAnimationController.h"
#include "actors/SpriteFader.h"
#include "journey/reststop/RestStopDropTargetController.h"
#include "platform/object/Log.h"
#include "platform/object/Resources.h"
#include "puzzles/ferryboat/BoatConfiguration.h"
#include "puzzles/ferryboat/BoatSpotMarker.h"
#include "puzzles/ferryboat/CaptainAnimationController.h"
#include "puzzles/ferryboat/FerryboatController.h"
#include "puzzles/ferryboat/SeatAnimationController.h"
#include "puzzles/frame/PuzzleScene.h"

namespace wbn {

using namespace platform;

namespace {

// Sizes the data table and bounds the wiring loop, so the layout is asked for "Boat0" to "Boat3".
constexpr int kLevels = 4;
// Seats run from "Seat0" to "Seat15"; a neighbour number has to lie in the same range.
constexpr int kSeatsPerBoat = 16;

// One seat's data: its location id in research records and its neighbours' seat numbers.
struct SeatData {
    int location = 0;
    std::vector<int> neighbours;
};

// The boats' data by level; a level or seat the asset lacks (or gets wrong) has no neighbours and
// its seat number + 1 as its location id, with the reason in the log.
std::vector<std::vector<SeatData>> ReadBoats(float& boatSpeed) {
    // The full table of 4 by 16 seats is made before anything is read, so WireBoat can index it
    // without checks even after an early return or a skipped entry.
    std::vector<std::vector<SeatData>> boats(kLevels, std::vector<SeatData>(kSeatsPerBoat));
    for (int l = 0; l < kLevels; ++l)
        for (int s = 0; s < kSeatsPerBoat; ++s) boats[l][s].location = s + 1;
    auto asset = Resources::Load<TextAsset>(FERRYBOAT_BOATS);
    static const nlohmann::json kNone;
    // A missing asset leaves data bound to a null value, which the is_object test below turns
    // away. The local asset handle stays in scope for as long as data is read.
    const nlohmann::json& data = asset ? asset->Json() : kNone;  // the asset's own, not a copy
    // The order of these tests matters: operator[] on a const json object needs the key to exist,
    // so contains comes first.
    if (!data.is_object() || !data.contains("boats") || !data["boats"].is_array()) {
        Log::Error(std::string(FERRYBOAT_BOATS) + " holds no boats: the seats have no neighbours");
        return boats;
    }
    // Read in place: the file's values are looked up, never copied.
    if (const auto speed = data.find("boatSpeed"); speed != data.end() && speed->is_number())
        boatSpeed = speed->get<float>();
    const auto& list = data["boats"];
    // Boats and seats beyond the table's size are ignored, and a shorter list leaves the remaining
    // entries at their defaults.
    for (std::size_t l = 0; l < list.size() && l < boats.size(); ++l) {
        const nlohmann::json* seats = nullptr;
        if (list[l].is_object())
            if (const auto found = list[l].find("seats"); found != list[l].end()) seats = &*found;
        if (seats && !seats->is_array()) {
            Log::Error(std::string(FERRYBOAT_BOATS) + ": boat " + std::to_string(l) + " needs a list of \"seats\"");
            seats = nullptr;
        }
        for (std::size_t s = 0; seats && s < seats->size() && s < boats[l].size(); ++s) {
            const auto& seat = (*seats)[s];
            // An entry that is no object gets end() for both lookups, and the test below checks
            // is_object before it reads through either iterator.
            const auto location = seat.is_object() ? seat.find("location") : seat.end();
            const auto neighbours = seat.is_object() ? seat.find("neighbours") : seat.end();
            const bool good = seat.is_object() && location != seat.end() && location->is_number_integer() &&
                              neighbours != seat.end() && neighbours->is_array();
            if (!good) {
                Log::Error(std::string(FERRYBOAT_BOATS) + ": boat " + std::to_string(l) + " seat " +
                           std::to_string(s) + " needs a \"location\" and a list of \"neighbours\"");
                continue;
            }
            boats[l][s].location = location->get<int>();
            // Numbers that name no seat of the boat are dropped without a log line, while the
            // others keep the file's order: [1, 16, -1] leaves just 1.
            for (const auto& n : *neighbours)
                if (n.is_number_integer() && n.get<int>() >= 0 && n.get<int>() < kSeatsPerBoat)
                    boats[l][s].neighbours.push_back(n.get<int>());
        }
    }
    return boats;
}

// One seat's objects, found as the scene is built (what is missing is named in the log then): the
// slot marker, the glow under it, its clip, and its slot order.
struct SeatParts {
    Ref<GameObject> seat, glow;
    Ref<ClipPlayer> clip;
    int order = 0;
};

// Asks the parent for the child first and searches the layout by full path only when that fails,
// so the fallback also does the reporting of a missing object.
GameObject* ChildAt(GameObject* parent, GameObject* layout, const std::string& name, const std::string& path) {
    Transform* t = parent ? parent->transform()->Find(name) : nullptr;
    return t ? t->gameObject() : FindInLayout(layout, path);  // the layout's reader names it
}

// Gathers a seat's objects without changing them. With no seat object the parts stay empty, which
// WireSeat takes as the sign to skip it.
SeatParts FindSeat(GameObject* layout, GameObject* seatsObject, const std::string& path, int index) {
    SeatParts parts;
    const std::string name = "Seat" + std::to_string(index);
    GameObject* seat = ChildAt(seatsObject, layout, name, path + "/" + name);
    if (!seat) return parts;
    parts.seat = seat;
    parts.glow = ChildAt(seat, layout, "Glow", path + "/" + name + "/Glow");
    parts.clip = seat->GetComponent<ClipPlayer>();
    if (!parts.clip) ReportMissingComponent(path + "/" + name);
    // A smaller y gives a larger order: y 300 gives 50, and y 205 gives 59 because the cast cuts
    // off the half.
    parts.order = static_cast<int>((800 - seat->transform()->position().y) / 10);
    return parts;
}

// One seat: its marker, its drop target with the glow under it, its clip and its slot.
void WireSeat(const SeatParts& parts, int index, const SeatData& data, DestinationGroup& seats, BoatConfiguration& boat) {
    GameObject* seat = parts.seat.get();
    // A missing seat adds neither a controller nor a slot, so the two lists stay in step with each
    // other; marker->index still carries the seat's number from the layout.
    if (!seat) return;
    auto* marker = seat->AddComponent<BoatSpotMarker>();
    marker->index = index;
    marker->traceHavenLocationID = data.location;
    marker->adjacentIndices = data.neighbours;
    seat->AddComponent<RestStopDropTargetController>();
    if (GameObject* glow = parts.glow.get()) glow->AddComponent<SpriteFader>();
    const ClipPlayer* player = parts.clip.get();
    // A seat without a clip still pushes a null, which keeps boat.seats aligned with the slots;
    // whoever reads the list has to test the entry.
    boat.seats.push_back(player ? AddClipController<SeatAnimationController>(*player) : nullptr);
    seats._slots.push_back({seat, "", parts.order});
}

// The boat of a level; its seats are wired when the puzzle shows it (BoatConfiguration::buildSeats).
BoatConfiguration* WireBoat(GameObject* layout, int level, const std::vector<SeatData>& data) {
    const std::string path = "Boat/Boat" + std::to_string(level);
    GameObject* go = FindInLayout(layout, path);
    GameObject* seatsObject = FindInLayout(layout, path + "/Seats");
    if (!go || !seatsObject) return nullptr;
    auto* boat = go->AddComponent<BoatConfiguration>();
    boat->cargo = FindInLayout(layout, path + "/Cargo");
    std::vector<SeatParts> parts;
    // Lookups happen here, not in buildSeats, so missing seats are logged when the scene is built
    // and not when the boat is first shown.
    for (int s = 0; s < kSeatsPerBoat; ++s) parts.push_back(FindSeat(layout, seatsObject, path + "/Seats", s));
    Ref<GameObject> seatsRef = seatsObject;
    Ref<BoatConfiguration> boatRef = boat;
    // Runs after this function has returned, so parts and data are captured as copies; data refers
    // to a local table of BuildFerryboat that is gone by then. The two Refs are tested again at
    // the call. It is meant to run once per boat, as each run adds a DestinationGroup and appends
    // to the boat's seats.
    boat->buildSeats = [seatsRef, boatRef, parts, data] {
        GameObject* seatsGo = seatsRef.get();
        BoatConfiguration* b = boatRef.get();
        if (!seatsGo || !b) return;
        auto* seats = seatsGo->AddComponent<DestinationGroup>();
        seats->SetSortingType(DestinationGroup::SortingType::CUSTOM);
        seats->_slots.clear();
        for (std::size_t s = 0; s < parts.size(); ++s) WireSeat(parts[s], static_cast<int>(s), data[s], *seats, *b);
        b->destinationGroup = seats;
    };
    return boat;
}

GameObject* Point(GameObject* layout, const char* name) { return FindInLayout(layout, name); }

void BuildFerryboat(Scene&) {
    auto* ferry = MakePuzzleRoot<FerryboatController>(FERRYBOAT_SCENE);
    GameObject* layout = BuildPuzzleLayout(*ferry, FERRYBOAT_LAYOUT, nullptr);
    // Without a layout the root and its controller exist, but none of the fields below are filled.
    if (!layout) return;
    ferry->_otherWumbelinsOnDock = FindComponentInLayout<DestinationGroup>(layout, "DockGroup");
    if (GameObject* dock = FindInLayout(layout, FerryboatController::DOCK_TARGET_NAME))
        dock->AddComponent<DropTargetController>();
    ferry->_ripplesAnimation = AddClipControllerInLayout<SortedEntityAnimationController>(layout, "Ripples");
    ferry->_backgroundRipplesAnimations =
        AddClipControllerInLayout<SortedEntityAnimationController>(layout, "FarRipples");
    ferry->_splashAnimation = AddClipControllerInLayout<SortedEntityAnimationController>(layout, "Splash");
    ferry->_captain = AddClipControllerInLayout<CaptainAnimationController>(layout, "Boat/Captain");
    ferry->_boatContainer = FindInLayout(layout, "Boat");
    ferry->_shorePoint = Point(layout, "ShorePoint");
    ferry->_exitPoint = Point(layout, "ExitPoint");
    ferry->_fishingStartPoint = Point(layout, "FishingStartPoint");
    ferry->_fishingMidPoint = Point(layout, "FishingMidPoint");
    // The speed goes straight into the controller's field by reference, so a file without a
    // numeric "boatSpeed" leaves the controller's own value in place.
    const auto boats = ReadBoats(ferry->_boatTravelSpeed);
    // A boat that could not be wired is pushed as null, so the position in the list remains the
    // level.
    for (int level = 0; level < kLevels; ++level)
        ferry->_boatConfigurations.push_back(WireBoat(layout, level, boats[static_cast<std::size_t>(level)]));
}

}  // namespace

void RegisterFerryboatScenes(SceneRegistry& registry) { registry.Register(FERRYBOAT_SCENE, BuildFerryboat); }

}  // namespace wbn

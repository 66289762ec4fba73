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

constexpr int kLevels = 4;
constexpr int kSeatsPerBoat = 16;

// One seat's data: its location id in research records and its neighbours' seat numbers.
struct SeatData {
    int location = 0;
    std::vector<int> neighbours;
};

// The boats' data by level; a level or seat the asset lacks (or gets wrong) has no neighbours and
// its seat number + 1 as its location id, with the reason in the log.
std::vector<std::vector<SeatData>> ReadBoats(float& boatSpeed) {
    std::vector<std::vector<SeatData>> boats(kLevels, std::vector<SeatData>(kSeatsPerBoat));
    for (int l = 0; l < kLevels; ++l)
        for (int s = 0; s < kSeatsPerBoat; ++s) boats[l][s].location = s + 1;
    auto asset = Resources::Load<TextAsset>(FERRYBOAT_BOATS);
    static const nlohmann::json kNone;
    const nlohmann::json& data = asset ? asset->Json() : kNone;  // the asset's own, not a copy
    if (!data.is_object() || !data.contains("boats") || !data["boats"].is_array()) {
        Log::Error(std::string(FERRYBOAT_BOATS) + " holds no boats: the seats have no neighbours");
        return boats;
    }
    // Read in place: the file's values are looked up, never copied.
    if (const auto speed = data.find("boatSpeed"); speed != data.end() && speed->is_number())
        boatSpeed = speed->get<float>();
    const auto& list = data["boats"];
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
            for (const auto& n : *neighbours)
                if (n.is_number_integer() && n.get<int>() >= 0 && n.get<int>() < kSeatsPerBoat)
                    boats[l][s].neighbours.push_back(n.get<int>());
        }
    }
    return boats;
}

// One seat: the slot marker, its drop target with the glow under it, its marker and its clip.
void WireSeat(GameObject* layout, const std::string& path, int index, const SeatData& data, DestinationGroup& seats,
              BoatConfiguration& boat) {
    GameObject* seat = FindInLayout(layout, path);
    if (!seat) return;
    auto* marker = seat->AddComponent<BoatSpotMarker>();
    marker->index = index;
    marker->traceHavenLocationID = data.location;
    marker->adjacentIndices = data.neighbours;
    seat->AddComponent<RestStopDropTargetController>();
    if (GameObject* glow = FindInLayout(layout, path + "/Glow")) glow->AddComponent<SpriteFader>();
    boat.seats.push_back(AddClipControllerInLayout<SeatAnimationController>(layout, path));
    const int order = static_cast<int>((800 - seat->transform()->position().y) / 10);
    seats._slots.push_back({seat, "", order});
}

BoatConfiguration* WireBoat(GameObject* layout, int level, const std::vector<SeatData>& data) {
    const std::string path = "Boat/Boat" + std::to_string(level);
    GameObject* go = FindInLayout(layout, path);
    GameObject* seatsObject = FindInLayout(layout, path + "/Seats");
    if (!go || !seatsObject) return nullptr;
    auto* boat = go->AddComponent<BoatConfiguration>();
    boat->cargo = FindInLayout(layout, path + "/Cargo");
    auto* seats = seatsObject->AddComponent<DestinationGroup>();
    seats->SetSortingType(DestinationGroup::SortingType::CUSTOM);
    seats->_slots.clear();
    for (int s = 0; s < kSeatsPerBoat; ++s)
        WireSeat(layout, path + "/Seats/Seat" + std::to_string(s), s, data[static_cast<std::size_t>(s)], *seats,
                 *boat);
    boat->destinationGroup = seats;
    return boat;
}

GameObject* Point(GameObject* layout, const char* name) { return FindInLayout(layout, name); }

void BuildFerryboat(Scene&) {
    auto* ferry = MakePuzzleRoot<FerryboatController>(FERRYBOAT_SCENE);
    GameObject* layout = BuildPuzzleLayout(*ferry, FERRYBOAT_LAYOUT, nullptr);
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
    const auto boats = ReadBoats(ferry->_boatTravelSpeed);
    for (int level = 0; level < kLevels; ++level)
        ferry->_boatConfigurations.push_back(WireBoat(layout, level, boats[static_cast<std::size_t>(level)]));
}

}  // namespace

void RegisterFerryboatScenes(SceneRegistry& registry) { registry.Register(FERRYBOAT_SCENE, BuildFerryboat); }

}  // namespace wbn

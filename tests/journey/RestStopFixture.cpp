// The rest stop fixture: opening a rest stop for the developer player, drags and presses through the pointer.
#include "RestStopFixture.h"

#include <nlohmann/json.hpp>

#include "core/records/CreatedWumbelins.h"
#include "journey/reststop/RestStopScenes.h"
#include "platform/draw/Camera.h"
#include "platform/input/Input.h"

namespace wbn::testing {

using namespace platform;

// Gives rest stop tests their set-up and a simulated hand. Opening runs in a fixed order: the
// shell starts once, the visit is written into the player's data, the sound setting is applied,
// and only then is the camp's module loaded and waited for. Drags turn world positions into screen
// positions and feed them to the pointer input, running frames between events so the game reacts
// to each. The remaining helpers fill a camp's cubby grid before it is opened and turn captured
// log data into ordered key and value pairs.
void RestStopTest::RegisterScenes() { RegisterRestStopScenes(engine().scenes()); }

void RestStopTest::StartGame() {
    // Several helpers call this, some through one another, so the flag keeps the shell from being
    // started a second time within a test.
    if (started_) return;
    started_ = true;
    StartShell();
}

void RestStopTest::Prepare(const RestStopVisit& visit) {
    StartGame();
    ASSERT_TRUE(PrepareRestStopVisit(dm(), visit)) << logs().Dump();
}

void RestStopTest::Open(const RestStopVisit& visit, bool sfx) {
    Prepare(visit);
    dm().SetSFX(sfx);
    Reopen(visit.camp);
}

void RestStopTest::Reopen(Module camp) {
    StartGame();
    shell().LoadModule(camp);
    // A rest stop may already be active when this is called, so the camp is compared too; for the
    // same camp, the loading checks are what hold the wait. The cast gives null while another kind
    // of module is active.
    ASSERT_TRUE(RunUntil([&] {
        auto* active = dynamic_cast<RestStopController*>(shell().ActiveModule());
        return active && active->_thisRestStop == camp && !shell().ModuleIsLoading() && !shell().LoadingScreenShown();
    }, 300)) << logs().Dump();
    RunFrames(1);  // the start records follow the ready report
}

TravelParty& RestStopTest::campParty() {
    return rest()._thisRestStop == Module::ZirovuzArad ? user().zirovuzAradParty : user().zizadAdarParty;
}

// Null also comes back when the slot holds something that is not a WumbelinController.
WumbelinController* RestStopTest::OnGround(int slot) {
    return dynamic_cast<WumbelinController*>(ground().GetControllerAtIndex(slot));
}

namespace {
Vector2 Screen(Vector3 world) { return MainController::Instance()->ModuleCamera()->WorldToScreenPoint(world).xy(); }
}  // namespace

void RestStopTest::Drag(WumbelinController* w, Vector3 feet) {
    ASSERT_NE(w, nullptr);
    const Vector3 at = w->transform()->position();
    // The grab point lies above the feet and scales with the creature: 60 at scale 1, 30 at 0.5.
    // The absolute value keeps it above for a negative scale.
    const float grip = 60 * std::fabs(w->transform()->localScale.y);
    Input::InjectPointerMove(Screen({at.x, at.y + grip, 0}));
    Input::InjectPointerDown(Screen({at.x, at.y + grip, 0}));
    RunFrames(1);
    // The creature hangs below the pointer: let go above the place its feet should reach.
    const Vector3 hand{feet.x, feet.y - w->DragHeightOffset(), 0};
    // Moves in quarters, one frame each: from x 100 to 300 the pointer passes 150, 200 and 250. At
    // t = 1 the grip cancels out and the pointer is exactly at the hand, where it is released.
    for (int i = 1; i <= 4; ++i) {
        const float t = i / 4.0f;
        Input::InjectPointerMove(Screen({at.x + (hand.x - at.x) * t, at.y + grip + (hand.y - at.y - grip) * t, 0}));
        RunFrames(1);
    }
    Input::InjectPointerUp(Screen(hand));
    RunFrames(1);
}

Vector3 RestStopTest::CubbySpot(int col, int row) {
    // The row picks the container and the column the marker within it, the reverse of the
    // parameter order.
    auto spots = wall()._rowContainers[static_cast<size_t>(row)]->gameObject()->GetComponentsInChildren<CubbySpotMarker>(true);
    return spots[static_cast<size_t>(col)]->transform()->position();
}

Vector3 RestStopTest::GroundSpot(int slot) { return ground().GetSlotPosition(slot); }

void RestStopTest::DragToCubby(WumbelinController* w, int col, int row) {
    Vector3 feet = CubbySpot(col, row);
    feet.y += 50;  // the middle of the cell
    Drag(w, feet);
}

void RestStopTest::DragToGround(WumbelinController* w, int slot) {
    Vector3 feet = GroundSpot(slot);
    feet.y += 20;
    Drag(w, feet);
}

void RestStopTest::FinishScroll() {
    ASSERT_TRUE(RunUntil([&] { return !wall().IsScrolling(); }, 30));
}

// The pointer refers into this record's data, so the record must outlive it; the first match wins
// if a key repeats.
const std::string* RestStopTest::Record::Get(const std::string& key) const {
    for (const auto& [k, v] : data)
        if (k == key) return &v;
    return nullptr;
}

std::vector<std::string> RestStopTest::Record::Keys() const {
    std::vector<std::string> keys;
    for (const auto& entry : data) keys.push_back(entry.first);
    return keys;
}

std::vector<RestStopTest::Record> RestStopTest::Records(WBNLogEventType event) {
    std::vector<Record> found;
    for (const auto& data : JourneyTest::Records(event)) {
        Record r{event, {}};
        // Values must be JSON strings; get throws on a number or a boolean.
        for (const auto& [key, value] : data.items()) r.data.emplace_back(key, value.get<std::string>());
        found.push_back(std::move(r));
    }
    return found;
}

std::vector<int> RestStopTest::FillCubbies(Module camp, int columns, const std::vector<Placed>& places) {
    StartGame();
    if (!dm().CurrentUserData()) PrepareRestStopVisit(dm(), {camp, 0, 0});
    CubbyData& cubbies = *dm().GetCubbyWumbelinsForRestArea(camp);
    // Whatever the grid held is dropped, so the columns must be added before anything can be
    // placed.
    cubbies = CubbyData(JSONNode::MakeArray());
    for (int c = 0; c < columns; ++c) cubbies.AddNewColumn();
    std::vector<Wumbelin> made = CreatedWumbelins::GenerateRandomSet(static_cast<int>(places.size()), {},
                                                                     &user().createdWumbelins, dm().names.get());
    std::vector<int> ids = user().createdWumbelins.AddNewWumbelins(made);
    // IDs and places run in parallel: ids[i] belongs to places[i], which lets a test look up who
    // stands where.
    for (size_t i = 0; i < places.size(); ++i)
        EXPECT_TRUE(cubbies.PutWumbelinInCubby(places[i].column, places[i].row, ids[i]));
    return ids;
}

}  // namespace wbn::testing

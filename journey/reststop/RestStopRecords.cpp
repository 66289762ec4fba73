// The rest stop's research records: the creature keys every drag record
// carries, the location and egg texts, and the quit record.
#include "actors/WumbelinController.h"
#include "core/save/UserData.h"
#include "journey/reststop/RestStopController.h"
#include "shell/DataManager.h"
#include "shell/MainController.h"

namespace wbn {

using namespace platform;

// Without a shell the record is dropped silently, so callers need no test of their own.
void RestStopController::Log(const WBNLogData& record) const {
    if (MainController* shell = MainController::Instance()) shell->TraceHavenLog(record);
}

// Any module other than Zizad Adar is reported as Zirovuz Arad.
WBNLogLocation RestStopController::Location() const {
    return _thisRestStop == Module::ZizadAdar ? WBNLogLocation::ZIZAD_ADAR : WBNLogLocation::ZIROVUZ_ARAD;
}

std::string RestStopController::LocationText() const { return std::to_string(static_cast<int>(Location())); }

// Egg ids start at 0 and get a different offset at each camp: id 0 becomes "01" at Zirovuz Arad
// and "10" at Zizad Adar. The numbers stay distinct only while Zirovuz Arad's ids are below 9, as
// id 9 there would also give "10".
std::string RestStopController::EggNumber(int id) const {
    const std::string n = std::to_string(id + (_thisRestStop == Module::ZizadAdar ? 10 : 1));
    return n.size() < 2 ? "0" + n : n;
}

// The caller's own pairs are set between the creature's keys and its cohort and place. A creature
// without data still gets every key, with an empty objectID, 0 and ".".
WBNLogData RestStopController::CreatureRecord(WBNLogEventType type, const WumbelinController& wumbelin,
                                              const std::vector<std::pair<std::string, std::string>>& middle) const {
    WBNLogData record(type);
    const Wumbelin* w = wumbelin.Data().get();
    record.eventData.Set("objectID", w ? w->ToTraceHavenString() : "");
    record.eventData.Set("instanceID", w ? Wumbelin::CountDuplicates(*w, _allWumbelins) : 0);
    for (const auto& [key, value] : middle) record.eventData.Set(key, value);
    record.eventData.Set("cohortID", w ? w->GetCohortID() : ".");
    const Vector2 at = wumbelin.GetPreciseLocation();
    // The cast cuts the fraction off towards zero: -380.7 is logged as -380.
    record.eventData.Set("Wumbelin_X", static_cast<int>(at.x));
    record.eventData.Set("Wumbelin_Y", static_cast<int>(at.y));
    return record;
}

void RestStopController::LogLocationQuit(bool appQuit) {
    const UserData* user = _dm ? _dm->CurrentUserData() : nullptr;
    WBNLogData record(WBNLogEventType::PUZZLE_EXIT);
    record.eventData.Set("reason",
                         WBNLogExitReasonName(appQuit ? WBNLogExitReason::QUIT_GAME : WBNLogExitReason::RETURNED_TO_MAP));
    // Without a current user the counts are logged as 0, so quitting still leaves a record.
    record.eventData.Set("numCohortsDeparted", user ? user->cohortCounts.GetCohortCount(_thisRestStop, false) : 0);
    record.eventData.Set("numWumbelinsDeparted", user ? user->cohortCounts.GetWumbelinCount(_thisRestStop, false) : 0);
    record.eventData.Set("numWumbelinsDeparting", "0");
    record.eventData.Set("cohortID", ".");
    Log(record);
}

}  // namespace wbn

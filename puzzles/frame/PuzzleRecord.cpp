/*
 * Fills a log record from a creature's body and hands it to the shell. Each filler ends in Set,
 * which returns the record itself, so calls chain and the order of first calls becomes the key
 * order. Send closes the chain and passes the record on once.
 */
#include "puzzles/frame/PuzzleRecord.h"

#include "actors/MultipartBodyController.h"
#include "core/records/Wumbelin.h"
#include "platform/object/Log.h"
#include "shell/MainController.h"

namespace wbn {

namespace {

// The body's record; a stand-in without traits when it has none, so the record still reads.
const Wumbelin& RecordOf(const MultipartBodyController& body) {
    static const Wumbelin kNone;
    const auto data = body.Data();
    return data ? *data : kNone;
}

}  // namespace

PuzzleRecord& PuzzleRecord::Creature(const MultipartBodyController& body) { return ObjectID(body).InstanceID(body); }

PuzzleRecord& PuzzleRecord::ObjectID(const MultipartBodyController& body) {
    return Set("objectID", RecordOf(body).ToTraceHavenString());
}

PuzzleRecord& PuzzleRecord::InstanceID(const MultipartBodyController& body) {
    return Set("instanceID", Wumbelin::CountDuplicates(RecordOf(body), *party_));
}

PuzzleRecord& PuzzleRecord::Cohort(const MultipartBodyController& body) {
    return Set("cohortID", RecordOf(body).GetCohortID());
}

PuzzleRecord& PuzzleRecord::Position(const MultipartBodyController& body) {
    const platform::Vector2 at = body.GetPreciseLocation();
    // The cast drops the fraction on either side of zero: 3.7 becomes 3 and -3.7 becomes -3.
    Set("Wumbelin_X", static_cast<int>(at.x));
    return Set("Wumbelin_Y", static_cast<int>(at.y));
}

PuzzleRecord& PuzzleRecord::Set(const std::string& key, WBNLogValue value) {
    data_.eventData.Set(key, std::move(value));
    return *this;
}

void PuzzleRecord::Send() {
    if (sent_) {
        platform::Log::Warning("A " + WBNLogEventTypeName(data_.eventType) + " record was sent twice; the second is dropped");
        return;
    }
    // Marked before the shell is looked up, so without a shell the record still counts as sent and
    // a second call only warns.
    sent_ = true;
    if (MainController* shell = MainController::Instance()) shell->TraceHavenLog(data_);
}

}  // namespace wbn

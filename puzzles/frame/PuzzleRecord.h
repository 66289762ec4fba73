#pragma once
// One research log record of a puzzle, filled key by key in the order the
// puzzle's own records give, and handed to the shell's log hook once.
//
//   Record(WBNLogEventType::OBJECT_MOVE_REJECTED)
//       .Creature(wc).PreviousLocation(178).Location(182).Reason(text).Cohort(wc)
//       .Send();
//
// Value forms are the frame's: "objectID" the creature's four trait digits,
// "instanceID" how many of the party look like it (itself included), "cohortID"
// its cohort or ".", locations as decimal codes, positions as whole numbers
// cut toward zero. A key set again keeps its first place and takes the new
// value, so a record may be begun with a default and amended before it is sent.
#include <memory>
#include <string>
#include <vector>

#include "core/records/WBNLogData.h"

namespace wbn {

class MultipartBodyController;
class Wumbelin;

using PartyRecords = std::vector<std::shared_ptr<Wumbelin>>;

class PuzzleRecord {
public:
    // `party` is the list "instanceID" counts look-alikes in; it must outlive the record.
    PuzzleRecord(WBNLogEventType type, const PartyRecords& party) : data_(type), party_(&party) {}

    // "objectID" then "instanceID".
    PuzzleRecord& Creature(const MultipartBodyController& body);
    PuzzleRecord& ObjectID(const MultipartBodyController& body);
    PuzzleRecord& InstanceID(const MultipartBodyController& body);
    PuzzleRecord& Cohort(const MultipartBodyController& body);
    // "Wumbelin_X" then "Wumbelin_Y": where the body stands now.
    PuzzleRecord& Position(const MultipartBodyController& body);
    PuzzleRecord& Location(int code) { return Set("location", code); }
    PuzzleRecord& Location(WBNLogLocation code) { return Location(static_cast<int>(code)); }
    PuzzleRecord& PreviousLocation(int code) { return Set("previousLocation", code); }
    PuzzleRecord& PreviousLocation(WBNLogLocation code) { return PreviousLocation(static_cast<int>(code)); }
    PuzzleRecord& Reason(const std::string& text) { return Set("reason", text); }
    PuzzleRecord& Set(const std::string& key, WBNLogValue value);

    const WBNLogData& data() const { return data_; }
    // Hands the record to MainController.TraceHavenLog; a record is sent at most once.
    void Send();
    bool sent() const { return sent_; }

private:
    WBNLogData data_;
    const PartyRecords* party_;
    bool sent_ = false;
};

}  // namespace wbn

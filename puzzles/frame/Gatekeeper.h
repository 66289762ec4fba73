#pragma once
// The attribute gate of the bridge faces and the cave trolls: a drawn list of
// (attribute, trait) criteria and two flags.
//
// - Plain: a creature passes when it carries at least one listed trait (so an
//   empty list lets nobody through).
// - Controller (allergic): a creature passes only when it carries none of them
//   (so an empty list lets everybody through).
// - RejectAll: nobody passes, whatever the list and Controller say.
//
// GetMismatchString gives the "reason" of a rejection record: "Mismatch", then
// the attributes at fault ("_HAIR_ONLY" for one, "_HAIR_AND_NOSE" for several,
// in the order hair, eyes, nose, feet). Plain: the attributes the criteria name
// (where the creature failed to match); allergic: those whose listed trait the
// creature carries; RejectAll: all four. A creature that passes gets "Mismatch".
#include <string>
#include <vector>

#include "core/records/Wumbelin.h"

namespace wbn {

class Gatekeeper : public WumbelinAttributeChecker {
public:
    Gatekeeper() = default;

    bool Controller() const { return _controller; }
    void Controller(bool allergic) { _controller = allergic; }
    bool RejectAll() const { return _rejectAll; }
    void RejectAll(bool rejectAll) { _rejectAll = rejectAll; }

    using WumbelinAttributeChecker::HasTrait;
    // Some criterion names the attribute together with the creature's trait in it.
    bool HasTrait(const Wumbelin& creature, WumbelinAttributes attribute) const;
    // True lets the creature through.
    bool CheckWumbelin(const Wumbelin& creature) const;
    std::string GetMismatchString(const Wumbelin& creature) const;

    const std::vector<WumbelinAttribute>& Criteria() const { return _attributes; }

private:
    // The attributes a rejection of this creature names, in the order hair, eyes, nose, feet.
    std::vector<WumbelinAttributes> MismatchedAttributes(const Wumbelin& creature) const;

    bool _controller = false;
    bool _rejectAll = false;
};

}  // namespace wbn

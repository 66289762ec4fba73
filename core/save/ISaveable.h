#pragma once
// Every saved record: it writes itself to a node tree and reads itself back.
// Each record also has a constructor with its defaults and one from a node
// that reads the node when it is present (an absent node leaves the defaults).
#include "core/save/JSONNode.h"

namespace wbn {

class ISaveable {
public:
    virtual ~ISaveable() = default;
    // A new node holding the record. Not const: the cubby grids trim their empty columns as they are written.
    virtual JSONNode ToJSON() = 0;
    // Replaces the record's contents with the node's. Throws SaveDataError when
    // the node breaks the record's read rules; the record is then not to be used. The reader
    // (SaveStore::ReadRecord) catches it and keeps the stored value aside.
    virtual void FromJSON(const JSONNode& node) = 0;

    // The interface holds nothing, so records can default their own comparison.
    bool operator==(const ISaveable&) const = default;
};

}  // namespace wbn

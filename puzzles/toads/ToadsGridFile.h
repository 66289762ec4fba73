#pragma once
// The grid file "ToadsGridCollection.json" in the folder "1.0" of the
// persistent data folder, and the text form the shipped grids use too.
//
// Text: one JSON object without white space between tokens, with the keys
// "_lilyGridCollection", "_flowerGridCollection", "_colorGridCollection" in
// this order; each is null when that list does not exist, else a list of grid
// objects {"_tiles":[144 numbers],"_crabStartLocations":[... numbers] or null}.
//
// Reading checks what a readable collection must hold and refuses the whole text
// otherwise (what a level needs beyond it is ToadsGridRules'), with the reason
// (never the whole of a value): JSON that does not parse or nests deeper than
// the bounded reader allows, a value of the wrong kind, a grid
// whose "_tiles" is missing, null or not 144 whole numbers from 0 to the
// feature's kind count (4 lily, 3 flower, 5 colour), or crab flags other than
// 0 and 1. Keys with other names are skipped; a missing list stays absent; a
// grid without "_crabStartLocations" gets 144 zero flags, and a flag list keeps
// the length the text gives it.
#include <memory>
#include <string>

#include "puzzles/toads/ToadsTileGridCollection.h"

namespace wbn {

class ToadsGridFile {
public:
    static constexpr const char* FILE_NAME = "ToadsGridCollection.json";
    static constexpr const char* VERSION = "1.0";

    struct ReadResult {
        std::shared_ptr<ToadsTileGridCollection> collection;  // none when refused
        std::string error;                                    // why, when refused
        bool ok() const { return collection != nullptr; }
    };

    static std::string ToJson(const ToadsTileGridCollection& collection);
    [[nodiscard]] static ReadResult FromJson(const std::string& text);

    // persistent data folder / "1.0" / "ToadsGridCollection.json", built without making folders.
    static std::string Path();
    // The file's collection. A missing file, or one that is refused, gives none and an error that
    // names the file (a missing one also gets the warning "File Not Found: " and the path).
    [[nodiscard]] static ReadResult Load();
    // Replaces the file whole (written beside it and renamed over it); the path, or none with the
    // reason in `error`.
    [[nodiscard]] static bool Save(const ToadsTileGridCollection& collection, std::string* pathOrError);
};

}  // namespace wbn

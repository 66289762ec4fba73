#pragma once
// Internal to the clip loader (ClipAsset.cpp, and the tests that hold its two readers against each
// other): builds clip definitions from a clip file's JSON, the nested clips of child layers
// recursively.
//
// The parser walks a JSON view: the flat reading of the text (FlatJson, no allocation per value:
// the usual way) or nlohmann's value (for any text the flat reader does not take). Both views
// answer alike, so a clip reads the same either way; ParseClipText tells which was used.
// Where in the file an entry lies is put into words only when something there is wrong or
// skipped, as most entries of a file are fine.
#include <memory>
#include <string>
#include <vector>

namespace wbn::platform {

class ClipAsset;

namespace detail {

enum class ClipJsonReader {
    Flat,     // the flat reader; a text it refuses, or a clip it finds broken, goes on to the general
    General,  // nlohmann's parser, which words what is wrong with a text that is not JSON
};

// What a clip file read into: the asset, or none and the reason; the warnings of entries skipped
// (in file order); and the reader that decided it.
struct ClipParse {
    std::shared_ptr<ClipAsset> asset;
    std::string error;
    std::vector<std::string> warnings;
    ClipJsonReader decidedBy = ClipJsonReader::Flat;
};

// Reads a clip file's text with the reader asked for; starting at Flat, anything it does not
// decide itself is read again with General. Never throws.
[[nodiscard]] ClipParse ParseClipText(const std::string& text, const std::string& path, ClipJsonReader from);

}  // namespace detail
}  // namespace wbn::platform

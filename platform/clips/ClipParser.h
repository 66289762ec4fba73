#pragma once
// Internal to the clip loader (ClipAsset.cpp, and the tests that hold its readers against one
// another): builds clip definitions from a clip file's JSON, the nested clips of child layers
// recursively.
//
// A clip file is read straight from its text into the clip (the usual way, for files of the shape
// the game's scripts write), else by walking a JSON view: the flat reading of the text (FlatJson,
// no allocation per value) or nlohmann's value (for any text the flat reader does not take). All
// three answer alike, so a clip reads the same any way; ParseClipText tells which was used.
// Where in the file an entry lies is put into words only when something there is wrong or
// skipped, as most entries of a file are fine.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wbn::platform {

class ClipAsset;
class ClipDefinition;

namespace detail {

enum class ClipJsonReader {
    // Straight from the text: it takes a clip only when nothing in it is unusual (no entry skipped
    // or broken, every member one it knows, a layer's content before its keys); the rest goes on
    // to the flat reader.
    Direct,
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

// The clip straight from a file's text; none when the text is anything but the usual (left to
// the flat reader, which says what is wrong, if anything is).
[[nodiscard]] std::shared_ptr<ClipDefinition> ReadClipDirect(std::string_view text);

// Reads a clip file's text with the reader asked for; what a reader does not decide itself goes
// on to the next (Direct, Flat, General). Never throws.
[[nodiscard]] ClipParse ParseClipText(const std::string& text, const std::string& path, ClipJsonReader from);

}  // namespace detail
}  // namespace wbn::platform

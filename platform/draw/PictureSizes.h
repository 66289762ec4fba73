#pragma once
// The index of picture sizes: the width and height of every picture under the assets folder, kept
// in art/PictureSizes.txt (written by scripts/make-picture-sizes), so that showing a picture for the
// first time costs no look at its file (each one costs microseconds, and a module's first frame
// shows dozens of pictures). Each line is "resource-path width height".
//
// Contracts: the index is read once per assets folder (again when Resources' root changes), on the
// first look-up. A picture in it is taken to be there at that size; one missing from it, or an
// assets folder without an index, answers false, and the caller finds and reads the picture's file.
// The index is only as true as it was when written: the platform tests check it against every
// picture. Lines that cannot be read are skipped, with one warning for the whole file.
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/Math.h"

namespace wbn::platform {

class PictureSizes {
public:
    // The resource path of the index itself.
    static constexpr const char* kIndexPath = "art/PictureSizes.txt";

    struct Entry {
        std::string path;  // resource path ("art/Ravezu/Background")
        Vector2 size;
    };

    // The size and SVG file of the picture at `resourcePath`, as the index gives them; false when
    // the index has no line for it.
    [[nodiscard]] static bool Find(std::string_view resourcePath, Vector2& size, std::string& file);

    // The lines of an index text, sorted by path (a later line for the same path wins); `skipped`
    // counts the lines that could not be read.
    static std::vector<Entry> Parse(std::string_view text, int& skipped);

    // Forgets the index read, so that the next look-up reads it again (tests that rewrite it).
    static void Forget();
};

}  // namespace wbn::platform

#pragma once
// The binary form of a node tree, byte for byte as stored on players'
// devices, and its Base64 text. Existing saved games depend on every byte
// here: tags, little-endian counts and numbers, base-128 string lengths.
//
//   tag 1 array   int32 count, nodes
//   tag 2 object  int32 count, (string key, node) pairs
//   tag 3 text    string
//   tag 4 int     int32
//   tag 5 number  float64
//   tag 6 bool    one byte, non-zero is true
//   tag 7 number  float32
//   string: UTF-8 byte length as base-128 (1 to 5 bytes, low group first), then the bytes
//
// Decoding throws on broken bytes; the saved-game reader (SaveStore::ReadRecord) catches, so
// nothing throws past it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/save/Base64.h"
#include "core/save/JSONNode.h"

namespace wbn {

enum class ScalarTag : std::uint8_t { Text = 3, Int = 4, Double = 5, Bool = 6, Float = 7 };

class SaveCodec {
public:
    // Trees deeper than this are refused when read; saved records nest five levels at most.
    static constexpr int MAX_DEPTH = 64;

    // The bytes of a tree.
    static std::string Encode(const JSONNode& root);
    // The tree of the bytes; bytes after the root node are ignored. Throws
    // SaveDataError ("Error deserializing JSON. ...") when the bytes do not hold a whole tree.
    [[nodiscard]] static JSONNode Decode(std::string_view bytes);

    // Base64 text of the bytes of a tree, and back (throws SaveDataError).
    static std::string EncodeToBase64(const JSONNode& root);
    static JSONNode DecodeFromBase64(std::string_view text);

    // The tag the writer gives a scalar text: an exact integer text, an exact
    // float32 or float64 text, "true"/"false", else text.
    static ScalarTag ChooseScalarTag(const std::string& text);

    // The text a number of tag 7 or 5 reads back as (shortest round-trip form).
    static std::string FormatFloat(float value);
    static std::string FormatDouble(double value);

    // The text with every invalid UTF-8 sequence replaced by U+FFFD.
    static std::string SanitizeUtf8(std::string_view text);
};

}  // namespace wbn

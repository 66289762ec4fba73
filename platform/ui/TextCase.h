#pragma once
// Upper and lower case of UTF-8 texts, for the game's own texts: titles, dialog
// buttons and caption keys in English and Spanish ("¿Quién juega?" becomes
// "¿QUIÉN JUEGA?").
//
// The mapping covers ASCII, Latin-1 and Latin Extended-A (U+0000 to U+017F),
// which hold every letter the game's languages use, with Unicode's full case
// mapping where a letter changes length ("ß" upper-cases to "SS"). Every other
// character, and every byte that is not well-formed UTF-8, is kept as it is, so
// a text never loses anything by changing case.
#include <string>
#include <string_view>

namespace wbn::platform {

std::string ToUpperCase(std::string_view utf8);
std::string ToLowerCase(std::string_view utf8);

}  // namespace wbn::platform

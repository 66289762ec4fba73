/*
 * Answers geometry and naming questions for the stone board: where a stone's child lies, which
 * creature attribute a glyph stands for and back, and how positions and glyphs read as text. The
 * functions keep no state, and a value outside the known ones falls through to a neutral answer
 * instead of failing.
 */
#include "puzzles/ruvaz_uzuz/RuvazUzuzSymbols.h"

namespace wbn {

// The parity test is `!= 0` because -1 % 2 is -1 in C++, so row -1 still counts as odd. The result
// is not clipped to the board: DiagonalLeft from (0, 3) gives (-1, 2), which Contains rejects.
// From (4, 2) it gives (4, 1), and from there (3, 0).
GridPoint RuvazUzuzBoard::Step(GridPoint from, RuvazUzuzConnection direction) {
    const bool odd = from.y % 2 != 0;
    switch (direction) {
        case RuvazUzuzConnection::DiagonalLeft: return {odd ? from.x - 1 : from.x, from.y - 1};
        case RuvazUzuzConnection::DiagonalRight: return {odd ? from.x - 1 : from.x, from.y + 1};
        case RuvazUzuzConnection::Horizontal: return {from.x - 1, from.y};
    }
    return from;
}

WumbelinAttributes GetWumbelinAttributeFromSymbol(RuvazUzuzSymbols symbol) {
    switch (symbol) {
        case RuvazUzuzSymbols::Feet: return WumbelinAttributes::FEET;
        case RuvazUzuzSymbols::Eyes: return WumbelinAttributes::EYES;
        case RuvazUzuzSymbols::Hair: return WumbelinAttributes::HAIR;
        case RuvazUzuzSymbols::Nose: return WumbelinAttributes::NOSE;
        case RuvazUzuzSymbols::Invalid: break;
    }
    return WumbelinAttributes::NONE;
}

RuvazUzuzSymbols GetWumbelinSymbolFromAttribute(WumbelinAttributes attribute) {
    switch (attribute) {
        case WumbelinAttributes::HAIR: return RuvazUzuzSymbols::Hair;
        case WumbelinAttributes::EYES: return RuvazUzuzSymbols::Eyes;
        case WumbelinAttributes::NOSE: return RuvazUzuzSymbols::Nose;
        case WumbelinAttributes::FEET: return RuvazUzuzSymbols::Feet;
        default: break;
    }
    return RuvazUzuzSymbols::Invalid;
}

std::string RuvazUzuzBoard::Where(GridPoint p) {
    std::string text = "(";
    text += std::to_string(p.x);
    text += ", ";
    text += std::to_string(p.y);
    text += ")";
    return text;
}

std::string RuvazUzuzSymbolName(RuvazUzuzSymbols symbol) {
    switch (symbol) {
        case RuvazUzuzSymbols::Feet: return "Feet";
        case RuvazUzuzSymbols::Eyes: return "Eyes";
        case RuvazUzuzSymbols::Hair: return "Hair";
        case RuvazUzuzSymbols::Nose: return "Nose";
        case RuvazUzuzSymbols::Invalid: break;
    }
    return "Invalid";
}

}  // namespace wbn

/*
 * Draws the rule that turns Wumbelins into dururs, applies it and writes it out as text.
 * DrawRavezuMapping fills a value table for each attribute and shuffles which durur trait each
 * attribute feeds; MakeDurur then looks each trait up in both. MakeRavezu does this for the party
 * and draws the noise attribute, so WriteMappingTexts belongs after it. Draws come from the
 * caller's generator in a fixed order, and changing that order changes what a seed produces.
 */
#include "puzzles/ravezu/RavezuMapping.h"

#include <algorithm>

namespace wbn {

using namespace platform;

namespace {

constexpr const char* kLineBreak = "\n";

std::string AttributeName(int attribute) { return WumbelinAttributesName(static_cast<WumbelinAttributes>(attribute)); }

// Both arrays must have the same length, as c is read at a's indices.
bool KeepsAPlace(const std::vector<int>& a, const std::vector<int>& c) {
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a[k] == c[k]) return true;
    return false;
}

}  // namespace

std::vector<int> GetUniqueRandomIntArray(std::vector<int>& array, RandomGenerator& rand) {
    const std::vector<int> entry = array;
    // One value has no derangement; it would shuffle for ever.
    if (array.size() < 2) return array;
    // Shuffles again until no value stands where it stood on entry: from 0, 1, 2 only 1, 2, 0 and
    // 2, 0, 1 pass. The values must be distinct, because two equal ones would never pass.
    do {
        for (std::size_t i = 0; i < array.size(); ++i)
            std::swap(array[i], array[static_cast<std::size_t>(rand.Range(0, static_cast<int>(i) + 1))]);
    } while (KeepsAPlace(array, entry));
    return array;
}

RavezuMapping DrawRavezuMapping(int traitsToSwap, RandomGenerator& rand) {
    RavezuMapping m;
    m.traitsToSwap = traitsToSwap;
    std::vector<int> table{0, 1, 2, 3, 4};
    for (int i = 0; i < RavezuMapping::kAttributes; ++i) {
        // The table carries over, so each row is a derangement of the row before it, and only the
        // first is sure to move every value away from itself.
        GetUniqueRandomIntArray(table, rand);
        std::copy(table.begin(), table.end(), m.attribOutput[static_cast<std::size_t>(i)].begin());
    }
    // The cap lets the loop below end, as no more distinct attributes exist to draw.
    const int k = std::min(traitsToSwap + 1, RavezuMapping::kAttributes);
    std::vector<int> drawn;
    while (static_cast<int>(drawn.size()) < k) {
        const int a = rand.Range(0, RavezuMapping::kAttributes);
        if (std::find(drawn.begin(), drawn.end(), a) == drawn.end()) drawn.push_back(a);
    }
    // Swapping along the chain moves all k drawn attributes in one cycle. Drawn 2, 0, 3: entry 2
    // gets the old 0, entry 0 the old 3 and entry 3 the old 2. With traitsToSwap 0, k is 1 and
    // nothing moves.
    for (int j = 0; j + 1 < k; ++j)
        std::swap(m.traitOutput[static_cast<std::size_t>(drawn[static_cast<std::size_t>(j)])],
                  m.traitOutput[static_cast<std::size_t>(drawn[static_cast<std::size_t>(j) + 1])]);
    return m;
}

std::shared_ptr<Durur> RavezuMapping::MakeDurur(const Wumbelin& w) const {
    auto d = std::make_shared<Durur>();
    for (int i = 0; i < kAttributes; ++i) {
        const int t = w.GetTraitValue(static_cast<WumbelinAttributes>(i));
        const auto& values = attribOutput[static_cast<std::size_t>(i)];
        // A trait value outside the table becomes -1 instead of indexing past the row.
        d->SetTraitByInt(traitOutput[static_cast<std::size_t>(i)],
                         t >= 0 && t < kTraits ? values[static_cast<std::size_t>(t)] : -1);
    }
    return d;
}

std::vector<std::shared_ptr<Durur>> MakeRavezu(RavezuMapping& mapping, const PartyRecords& wbns,
                                               RandomGenerator& rand) {
    std::vector<std::shared_ptr<Durur>> ravezu;
    // Empty records are skipped, so positions here can fall behind those in wbns.
    for (const auto& w : wbns)
        if (w) ravezu.push_back(mapping.MakeDurur(*w));
    // Drawn even when no noise is applied, so the generator advances alike; above 4, each durur's
    // mapped value there is overwritten by its own draw.
    mapping.noiseAttribute = rand.Range(0, RavezuMapping::kAttributes);
    if (mapping.traitsToSwap > 4)
        for (auto& d : ravezu) d->SetTraitByInt(mapping.noiseAttribute, rand.Range(0, RavezuMapping::kTraits));
    return ravezu;
}

void WriteMappingTexts(RavezuMapping& m) {
    m.mappingStrings.assign(RavezuMapping::kAttributes, "");
    m.attributeMap.clear();
    for (int i = 0; i < RavezuMapping::kAttributes; ++i) {
        const int out = m.traitOutput[static_cast<std::size_t>(i)];
        const std::string a = AttributeName(i), b = AttributeName(out);
        m.attributeMap += "Z: " + a + " > F: " + b + kLineBreak;
        std::string digits;
        if (m.IsNoise(out)) {
            m.attributeMap += std::string("RANDOM") + kLineBreak;
            digits = "00000";
        } else {
            for (int v = 0; v < RavezuMapping::kTraits; ++v) {
                const int value = m.attribOutput[static_cast<std::size_t>(i)][static_cast<std::size_t>(v)];
                m.attributeMap += Wumbelin::GetTraitName(static_cast<WumbelinAttributes>(i), v) + " > " +
                                  Durur::GetDururTraitName(out, value) + kLineBreak;
                // Digits count from 1: a row of 2, 0, 4, 1, 3 is written as 31524.
                digits += std::to_string(value + 1);
            }
        }
        m.mappingStrings[static_cast<std::size_t>(out)] = "DURUR_" + b + "_WUMBELIN_" + a + "_" + digits;
        m.attributeMap += kLineBreak;
    }
}

}  // namespace wbn

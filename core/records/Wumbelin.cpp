/*
 * Implements a creature record that can be edited until it is given an id, plus its text forms,
 * its number code for looks, and random makers. The trait and name setters all ask RefuseChange
 * first, while decode and DecodeAppearance write the fields directly. encode and decode mirror
 * each other, so a change to the saved form has to touch both. EncodeAppearance and
 * DecodeAppearance turn four traits into one number from 0 to 624 and back, and both the equality
 * test and the practice sets work on that number.
 */
#include "core/records/Wumbelin.h"

#include <string_view>

#include "core/progress/CohortCounts.h"
#include "core/save/JSONNode.h"
#include "core/util/MathfEx.h"
#include "platform/object/Log.h"
#include "platform/object/Random.h"

namespace wbn {

using platform::Log;
using platform::Random;

// Rows follow the numbers of WumbelinAttributes (HAIR 0 to FEET 3) and columns are the trait
// values 0 to 4. GetTraitName indexes straight into the table, so reordering either side would
// give stored creatures different descriptions.
const char* const Wumbelin::TRAIT_NAMES[4][5] = {
    {"shaggy", "ponytail", "tuft", "flattop", "hat"},
    {"dot", "sleepy", "sunglasses", "glasses", "cyclops"},
    {"yellow", "pink", "red", "green", "blue"},
    {"wheels", "propeller", "spring", "shoes", "skates"},
};

std::string WumbelinAttributesName(WumbelinAttributes attribute) {
    switch (attribute) {
        case WumbelinAttributes::NONE: return "NONE";
        case WumbelinAttributes::HAIR: return "HAIR";
        case WumbelinAttributes::EYES: return "EYES";
        case WumbelinAttributes::NOSE: return "NOSE";
        case WumbelinAttributes::FEET: return "FEET";
        case WumbelinAttributes::NUM_ATTRIBUTES: return "NUM_ATTRIBUTES";
    }
    // Reached by a number outside the enum, such as 7, which a cast can produce; it comes back as
    // "7".
    return std::to_string(static_cast<int>(attribute));
}

namespace {

constexpr const char* kFrozenWarning = "Trying to change data for an already-created Wumbelin";

// Keeps NONE (-1) and NUM_ATTRIBUTES (4) away from the four-row trait table.
bool IsTraitAttribute(WumbelinAttributes a) {
    const int v = static_cast<int>(a);
    return v >= 0 && v < 4;
}

// The four traits side by side, one digit each. The writer puts an unset trait down as "-1",
// so the reader takes that too, which lets a record that is not yet complete read back.
// A digit past 4 reads (the record holds what was stored); the registry decides what to do
// with a creature that has no appearance. Anything after the fourth trait is ignored.
bool ParseTraits(std::string_view text, int (&traits)[4]) {
    std::size_t pos = 0;
    for (int& trait : traits) {
        if (pos >= text.size()) return false;
        if (text[pos] == '-') {
            // An unset trait takes two characters, so the position moves by two. "0-123" reads as
            // 0, -1, 2, 3.
            if (pos + 1 >= text.size() || text[pos + 1] != '1') return false;
            trait = -1;
            pos += 2;
        } else {
            const char c = text[pos];
            if (c < '0' || c > '9') return false;
            trait = c - '0';
            pos += 1;
        }
    }
    return true;
}

// Returns false in every case, so decode can record the reason and leave in one statement; a null
// error pointer just drops the reason.
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

}  // namespace

// The id alone decides: -1 means still open, anything else logs the warning and tells the setter
// to keep the old value. Since id(int) is not guarded, assigning an id is what freezes the traits,
// and putting it back to -1 opens them again.
bool Wumbelin::RefuseChange() const {
    if (_id == -1) return false;
    Log::Warning(kFrozenWarning);
    return true;
}

void Wumbelin::hair(int value) {
    if (!RefuseChange()) _hair = value;
}
void Wumbelin::eyes(int value) {
    if (!RefuseChange()) _eyes = value;
}
void Wumbelin::nose(int value) {
    if (!RefuseChange()) _nose = value;
}
void Wumbelin::feet(int value) {
    if (!RefuseChange()) _feet = value;
}
void Wumbelin::name_id(int value) {
    if (!RefuseChange()) _name_id = value;
}

// Relies on -1 marking an unset trait; trait 0 is a real choice and counts as set.
bool Wumbelin::IsComplete() const { return _hair >= 0 && _eyes >= 0 && _nose >= 0 && _feet >= 0; }

bool Wumbelin::IsAttributeSet(WumbelinAttributes attribute) const {
    return IsTraitAttribute(attribute) && GetTraitValue(attribute) != -1;
}

int Wumbelin::GetTraitValue(WumbelinAttributes attribute) const {
    switch (attribute) {
        case WumbelinAttributes::HAIR: return _hair;
        case WumbelinAttributes::EYES: return _eyes;
        case WumbelinAttributes::NOSE: return _nose;
        case WumbelinAttributes::FEET: return _feet;
        default: return -1;
    }
}

// The int overload does the arithmetic. The enum is scoped and does not convert to int by itself,
// so the two overloads cannot be confused.
int Wumbelin::GetIncrementedTraitValue(WumbelinAttributes attribute) const {
    return GetIncrementedTraitValue(GetTraitValue(attribute));
}
int Wumbelin::GetDecrementedTraitValue(WumbelinAttributes attribute) const {
    return GetDecrementedTraitValue(GetTraitValue(attribute));
}
// The remainder has to wrap into 0..4 for negative input too: 4 goes up to 0, and in the next
// method 0 goes down to 4. The built-in % would give -1 for that second case.
int Wumbelin::GetIncrementedTraitValue(int trait) { return MathfEx::BetterMod(trait + 1, 5); }
int Wumbelin::GetDecrementedTraitValue(int trait) { return MathfEx::BetterMod(trait - 1, 5); }

// Goes through the guarded setters, so on a registered creature the call only logs the warning.
// NONE and other values outside the four traits change nothing.
void Wumbelin::SetAttributeValue(WumbelinAttributes attribute, int traitValue) {
    switch (attribute) {
        case WumbelinAttributes::HAIR: hair(traitValue); break;
        case WumbelinAttributes::EYES: eyes(traitValue); break;
        case WumbelinAttributes::NOSE: nose(traitValue); break;
        case WumbelinAttributes::FEET: feet(traitValue); break;
        default: break;
    }
}

Wumbelin Wumbelin::Clone() const {
    Wumbelin w;
    w.hair(_hair);
    w.eyes(_eyes);
    w.nose(_nose);
    w.feet(_feet);
    w.name_id(_name_id);
    // The id has to be copied after the traits and the name index. Once it is set to a registered
    // id, the setters above would refuse and the clone would keep its -1 defaults.
    w._id = _id;
    w._cohort_module = _cohort_module;
    w._cohort_number = _cohort_number;
    return w;
}

std::string Wumbelin::GetCohortID() const {
    // The number starts at 0 in a new record, which stands for no departure yet.
    if (_cohort_number <= 0) return ".";
    std::string number = std::to_string(_cohort_number);
    // 12 gets two zeros and becomes "0012"; 12345 is already longer than four digits and stays
    // whole. Without the size test the unsigned subtraction would wrap to a huge count.
    if (number.size() < 4) number.insert(0, 4 - number.size(), '0');
    return CohortCounts::GetCohortNamePrefix(_cohort_module) + number;
}

std::string Wumbelin::encode() const {
    return std::to_string(_id) + "|" + std::to_string(_hair) + std::to_string(_eyes) + std::to_string(_nose) +
           std::to_string(_feet) + "|" + std::to_string(_name_id) + "|" +
           std::to_string(static_cast<int>(_cohort_module)) + "|" + std::to_string(_cohort_number);
}

bool Wumbelin::decode(const std::string& text, std::string* error) {
    std::vector<std::string_view> parts;
    std::string_view rest = text;
    for (;;) {
        const std::size_t bar = rest.find('|');
        // With no bar left, find gives npos and substr takes the whole remainder as the last part.
        // Empty parts are kept, so positions hold: "7||1" has three parts and then fails on its
        // empty traits.
        parts.push_back(rest.substr(0, bar));
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
    if (parts.size() < 3) return Fail(error, "too few parts in \"" + text + "\"");

    // Numbers read as every stored integer does: white space around and a sign allowed.
    const auto id = ParseInt32(parts[0]);
    if (!id) return Fail(error, "bad id in \"" + text + "\"");
    // Fields are written directly from here on, because the id just stored may already make the
    // guarded setters refuse the traits that follow.
    _id = *id;

    // Traits are read into a local array first, so a bad trait text leaves the record's four
    // traits as they were.
    int traits[4];
    if (!ParseTraits(parts[1], traits)) return Fail(error, "bad traits in \"" + text + "\"");
    _hair = traits[0];
    _eyes = traits[1];
    _nose = traits[2];
    _feet = traits[3];

    const auto nameId = ParseInt32(parts[2]);
    if (!nameId) return Fail(error, "bad name index in \"" + text + "\"");
    _name_id = *nameId;

    // The cohort is optional: with three or four parts the record keeps the cohort it had before
    // the call, which is Wumbelin Isle and 0 in a new one. Parts after the fifth are ignored.
    if (parts.size() > 4) {
        // A module number outside the table is kept as stored: it only names the cohort
        // ("Wumbelin_Isle_" for any module that is no camp) and writes back unchanged.
        const auto module = ParseInt32(parts[3]);
        if (!module) return Fail(error, "bad cohort module in \"" + text + "\"");
        const auto number = ParseInt32(parts[4]);
        if (!number) return Fail(error, "bad cohort number in \"" + text + "\"");
        // Both numbers have been read by now, so a failure in either leaves the old cohort pair
        // intact.
        _cohort_module = static_cast<Module>(*module);
        _cohort_number = *number;
    }
    return true;
}

std::string Wumbelin::ToString() const { return "[Wumbelin " + encode() + "]"; }

// Adding 1 turns the unset -1 into "0", so traits of -1 to 4 take one digit each and keep their
// positions, unlike the saved form, where "-1" takes two characters.
std::string Wumbelin::ToTraceHavenString() const {
    return std::to_string(_hair + 1) + std::to_string(_eyes + 1) + std::to_string(_nose + 1) +
           std::to_string(_feet + 1);
}

// Reads the traits as base 5 digits with hair highest: 1, 2, 3, 4 gives 125 + 50 + 15 + 4 = 194.
int Wumbelin::EncodeAppearance(const Wumbelin& w) { return w._hair * 125 + w._eyes * 25 + w._nose * 5 + w._feet; }

// Takes the base 5 digits off again from the top: 194 leaves 69 after hair 1, 19 after eyes 2,
// then nose 3 and feet 4. The id stays -1, so the result can still be edited.
Wumbelin Wumbelin::DecodeAppearance(int code) {
    Wumbelin w;
    w._hair = code / 125;
    int rest = code % 125;
    w._eyes = rest / 25;
    rest %= 25;
    w._nose = rest / 5;
    w._feet = rest % 5;
    return w;
}

// Compares looks alone; name, id and cohort play no part.
bool Wumbelin::CheckAppearanceEquality(const Wumbelin& wA, const Wumbelin& wB) {
    return EncodeAppearance(wA) == EncodeAppearance(wB);
}

std::string Wumbelin::GetTraitName(WumbelinAttributes attribute, int traitValue) {
    // Tested before the attribute, so -1 gives "None" even with an attribute outside the table.
    if (traitValue == -1) return "None";
    if (!IsTraitAttribute(attribute) || traitValue < 0 || traitValue > 4) return "";
    return TRAIT_NAMES[static_cast<int>(attribute)][traitValue];
}

std::string Wumbelin::GetWumbelinDescription(const Wumbelin& w) {
    return "Hair: " + GetTraitName(WumbelinAttributes::HAIR, w._hair) +
           "; Eyes: " + GetTraitName(WumbelinAttributes::EYES, w._eyes) +
           "; Nose: " + GetTraitName(WumbelinAttributes::NOSE, w._nose) +
           "; Feet: " + GetTraitName(WumbelinAttributes::FEET, w._feet);
}

std::string Wumbelin::GetMismatchString(const Wumbelin& w1, const Wumbelin& w2, bool /*ignoreEmptyTraits*/) {
    std::string found;
    for (int a = 0; a < 4; ++a) {
        const auto attribute = static_cast<WumbelinAttributes>(a);
        if (w1.GetTraitValue(attribute) == w2.GetTraitValue(attribute)) continue;
        found += '_';
        found += WumbelinAttributesName(attribute);
    }
    // The prefix is added only once a difference is found, so callers can test for an empty string
    // to learn that all four traits agree.
    if (found.empty()) return found;
    std::string out = "MISMATCH";
    out += found;
    return out;
}

WumbelinAttributes Wumbelin::ChooseRandomWumbelinAttribute() {
    // The upper bound is exclusive, so NUM_ATTRIBUTES is not drawn.
    return static_cast<WumbelinAttributes>(Random::Range(0, 4));
}

WumbelinAttributes Wumbelin::GetRandomWumbelinAttribute() { return ChooseRandomWumbelinAttribute(); }

// Collects the attributes still allowed and makes a single draw among them, so no redraw is needed
// however many are excluded. Repeated entries in the list do no harm.
WumbelinAttributes Wumbelin::GetRandomWumbelinAttribute(const std::vector<WumbelinAttributes>& attributesToExclude) {
    std::vector<WumbelinAttributes> left;
    for (int a = 0; a < 4; ++a) {
        const auto attribute = static_cast<WumbelinAttributes>(a);
        bool excluded = false;
        for (auto e : attributesToExclude) excluded = excluded || e == attribute;
        if (!excluded) left.push_back(attribute);
    }
    if (left.empty()) return WumbelinAttributes::NONE;
    return left[static_cast<std::size_t>(Random::Range(0, static_cast<int>(left.size())))];
}

int Wumbelin::GetRandomWumbelinTrait(int traitToExclude) {
    const int r = Random::Range(0, 5);
    // The step wraps, so excluding 4 turns a drawn 4 into 0. Excluding -1 matches no draw and
    // leaves all five traits possible.
    return r == traitToExclude ? (traitToExclude + 1) % 5 : r;
}

std::vector<Wumbelin> Wumbelin::GenerateRandomSetFreeplay(int howMany) {
    if (howMany > APPEARANCE_COUNT) {
        // The scan for a free code would never end past the last appearance.
        Log::Warning("GenerateRandomSetFreeplay: asked for " + std::to_string(howMany) + " Wumbelins, only " +
                     std::to_string(APPEARANCE_COUNT) + " different appearances exist");
        howMany = APPEARANCE_COUNT;
    }
    std::vector<Wumbelin> out;
    if (howMany <= 0) return out;
    out.reserve(static_cast<std::size_t>(howMany));
    std::vector<bool> taken(APPEARANCE_COUNT, false);
    for (int i = 0; i < howMany; ++i) {
        // A code already used moves on to the next free one, wrapping from 624 to 0. The cap on
        // howMany guarantees a free code on each pass, so the search ends after at most one round.
        int code = Random::Range(0, APPEARANCE_COUNT);
        while (taken[static_cast<std::size_t>(code)]) code = (code + 1) % APPEARANCE_COUNT;
        taken[static_cast<std::size_t>(code)] = true;
        Wumbelin w = DecodeAppearance(code);
        w._name_id = 0;
        out.push_back(w);
    }
    return out;
}

std::vector<Wumbelin> Wumbelin::GenerateAllIdenticalSetFreeplay(int howMany) {
    std::vector<Wumbelin> out;
    if (howMany <= 0) return out;
    // Drawn once, outside the loop, which is what makes the whole set look the same.
    const int code = Random::Range(0, APPEARANCE_COUNT);
    out.reserve(static_cast<std::size_t>(howMany));
    for (int i = 0; i < howMany; ++i) {
        Wumbelin w = DecodeAppearance(code);
        w._name_id = 0;
        out.push_back(w);
    }
    return out;
}

std::string WumbelinAttribute::ToString() const {
    return WumbelinAttributesName(_attributeID) + " , trait: " + Wumbelin::GetTraitName(_attributeID, _traitID);
}

std::string WumbelinAttribute::ToTraceHavenString() const {
    return WumbelinAttributesName(_attributeID) + std::to_string(_traitID + 1);
}

// The destructor is pure virtual in the class, yet it still needs this body because the
// destructors of derived classes call it.
WumbelinAttributeChecker::~WumbelinAttributeChecker() = default;

void WumbelinAttributeChecker::AddAttribute(const WumbelinAttribute& attribute) { _attributes.push_back(attribute); }

// Both halves have to match within one stored pair; an empty list matches nothing.
bool WumbelinAttributeChecker::HasTrait(WumbelinAttributes attributeID, int traitID) const {
    for (const auto& a : _attributes)
        if (a.AttributeID() == attributeID && a.TraitID() == traitID) return true;
    return false;
}

void WumbelinAttributeChecker::ClearTraits() { _attributes.clear(); }

}  // namespace wbn

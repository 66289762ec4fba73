#pragma once
// The creature record: four traits, a name index, a registry id and a cohort
// (the camp it last set out from and the number of that departure), with its
// saved text form, its research log text form and the helpers that puzzles use
// to compare, describe and make creatures.
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/records/Module.h"

namespace wbn {

enum class WumbelinAttributes : std::int32_t {
    NONE = -1,
    HAIR = 0,
    EYES = 1,
    NOSE = 2,
    FEET = 3,
    NUM_ATTRIBUTES = 4,
};

// The member name ("HAIR"); the decimal number for a value that is no member.
std::string WumbelinAttributesName(WumbelinAttributes attribute);

class Wumbelin {
public:
    static constexpr int HAIR_CHOICE_COUNT = 5;
    static constexpr int EYES_CHOICE_COUNT = 5;
    static constexpr int NOSE_CHOICE_COUNT = 5;
    static constexpr int FEET_CHOICE_COUNT = 5;
    // Number of distinct appearances (5 x 5 x 5 x 5).
    static constexpr int APPEARANCE_COUNT = 625;
    static const char* const TRAIT_NAMES[4][5];

    Wumbelin() = default;
    virtual ~Wumbelin() = default;
    Wumbelin(const Wumbelin&) = default;
    Wumbelin& operator=(const Wumbelin&) = default;

    // Traits and name index: writes are refused (with a warning) once the creature is registered.
    int hair() const { return _hair; }
    void hair(int value);
    int eyes() const { return _eyes; }
    void eyes(int value);
    int nose() const { return _nose; }
    void nose(int value);
    int feet() const { return _feet; }
    void feet(int value);
    int name_id() const { return _name_id; }
    void name_id(int value);

    // Registry id, -1 while unregistered; always writable.
    int id() const { return _id; }
    void id(int value) { _id = value; }

    // Cohort: always writable.
    Module Cohort_Module() const { return _cohort_module; }
    void Cohort_Module(Module value) { _cohort_module = value; }
    int Cohort_Number() const { return _cohort_number; }
    void Cohort_Number(int value) { _cohort_number = value; }

    bool IsComplete() const;
    bool IsAttributeSet(WumbelinAttributes attribute) const;
    // -1 for an unset trait or an attribute outside HAIR..FEET.
    int GetTraitValue(WumbelinAttributes attribute) const;
    // Next and previous trait, wrapping 0..4; an unset trait counts as -1 (giving 0 and 3).
    int GetIncrementedTraitValue(WumbelinAttributes attribute) const;
    int GetDecrementedTraitValue(WumbelinAttributes attribute) const;
    static int GetIncrementedTraitValue(int trait);
    static int GetDecrementedTraitValue(int trait);
    // Through the properties, so a registered creature keeps its traits.
    void SetAttributeValue(WumbelinAttributes attribute, int traitValue);

    // A copy; a clone of a registered creature carries its id and is frozen like it.
    Wumbelin Clone() const;

    // "." before the first departure, else the camp prefix and the number padded to 4 digits
    // ("Zizad_Adar_0012").
    std::string GetCohortID() const;

    // Saved text form "id|hhhh|name|module|number" (traits side by side, -1 for an unset one).
    std::string encode() const;
    // Reads the saved text form into this record. Each trait is one digit (or "-1"), so a
    // trait past 4 reads as stored; the numbers may carry white space and a sign. False when
    // the text does not read (the record may then be partly filled and must not be used);
    // `error` then says why.
    [[nodiscard]] bool decode(const std::string& text, std::string* error = nullptr);

    // "[Wumbelin <saved text form>]"
    std::string ToString() const;
    // Log text form: each trait + 1 ("1234"; "0" for an unset trait).
    std::string ToTraceHavenString() const;

    // --- class operations ---

    // hair x 125 + eyes x 25 + nose x 5 + feet; meaningful for a complete creature only.
    static int EncodeAppearance(const Wumbelin& w);
    // A new unregistered record with that appearance, name index -1.
    static Wumbelin DecodeAppearance(int code);
    static bool CheckAppearanceEquality(const Wumbelin& wA, const Wumbelin& wB);

    // How many members of `list` look like `match` (match counts when it is in the list). The
    // list may hold records, pointers to records or smart pointers; a member without a record
    // is skipped. Bodies that carry a record join in through a WumbelinRecordOf overload.
    template <typename List>
    static int CountDuplicates(const Wumbelin& match, const List& list);

    // "None" for -1, else the trait's name ("" for an attribute or trait outside the table).
    static std::string GetTraitName(WumbelinAttributes attribute, int traitValue);
    // "Hair: shaggy; Eyes: dot; Nose: yellow; Feet: wheels"
    static std::string GetWumbelinDescription(const Wumbelin& w);
    // "MISMATCH_EYES_FEET" for the attributes that differ, "" when none does.
    static std::string GetMismatchString(const Wumbelin& w1, const Wumbelin& w2, bool ignoreEmptyTraits = false);
    // "w1234_w5555"; "" for an empty list. Same element kinds as CountDuplicates.
    template <typename List>
    static std::string GetListAsString(const List& list);

    // A uniform attribute HAIR..FEET (engine generator).
    static WumbelinAttributes ChooseRandomWumbelinAttribute();
    static WumbelinAttributes GetRandomWumbelinAttribute();
    // A uniform pick among HAIR..FEET not in the list; NONE when all four are excluded.
    static WumbelinAttributes GetRandomWumbelinAttribute(const std::vector<WumbelinAttributes>& attributesToExclude);
    // Uniform 0..4, with the excluded trait replaced by the one after it.
    static int GetRandomWumbelinTrait(int traitToExclude);

    // Practice creatures, unregistered, name index 0.
    // Pairwise different appearances; at most APPEARANCE_COUNT are made.
    static std::vector<Wumbelin> GenerateRandomSetFreeplay(int howMany);
    // All of one random appearance.
    static std::vector<Wumbelin> GenerateAllIdenticalSetFreeplay(int howMany);

    // New creatures for the current player: appearances still free in the player's registry
    // and not among `initialList`, random free names. Defined with the registry.
    static std::vector<Wumbelin> GenerateRandomSet(int howMany, const std::vector<Wumbelin>& initialList = {});

private:
    int _hair = -1;
    int _eyes = -1;
    int _nose = -1;
    int _feet = -1;
    int _name_id = -1;
    int _id = -1;
    Module _cohort_module = Module::WumbelinIsle;
    int _cohort_number = 0;

    bool RefuseChange() const;
};

// The record behind one element of a creature list; none when the element holds none.
inline const Wumbelin* WumbelinRecordOf(const Wumbelin& w) { return &w; }
inline const Wumbelin* WumbelinRecordOf(const Wumbelin* w) { return w; }
template <typename P>
    requires requires(const P& p) {
        { p.get() } -> std::convertible_to<const Wumbelin*>;
    }
const Wumbelin* WumbelinRecordOf(const P& p) {
    return p.get();
}

template <typename List>
int Wumbelin::CountDuplicates(const Wumbelin& match, const List& list) {
    const int code = EncodeAppearance(match);
    int count = 0;
    for (const auto& element : list) {
        const Wumbelin* w = WumbelinRecordOf(element);
        if (w && EncodeAppearance(*w) == code) ++count;
    }
    return count;
}

template <typename List>
std::string Wumbelin::GetListAsString(const List& list) {
    std::string out;
    bool first = true;
    for (const auto& element : list) {
        const Wumbelin* w = WumbelinRecordOf(element);
        if (!w) continue;
        if (!first) out += '_';
        out += 'w';
        out += w->ToTraceHavenString();
        first = false;
    }
    return out;
}

// One (attribute, trait) pair, fixed on creation.
class WumbelinAttribute {
public:
    WumbelinAttribute(WumbelinAttributes attributeID, int traitID) : _attributeID(attributeID), _traitID(traitID) {}

    WumbelinAttributes AttributeID() const { return _attributeID; }
    int TraitID() const { return _traitID; }

    // "EYES , trait: sleepy"
    std::string ToString() const;
    // "HAIR3" for hair trait 2.
    std::string ToTraceHavenString() const;

    bool operator==(const WumbelinAttribute& o) const = default;

private:
    WumbelinAttributes _attributeID;
    int _traitID;
};

// A list of (attribute, trait) pairs with a membership test; the puzzles' gatekeepers build on it.
class WumbelinAttributeChecker {
public:
    virtual ~WumbelinAttributeChecker() = 0;

    // Appends the pair, also when it is already in the list.
    void AddAttribute(const WumbelinAttribute& attribute);
    bool HasTrait(WumbelinAttributes attributeID, int traitID) const;
    void ClearTraits();

protected:
    WumbelinAttributeChecker() = default;
    std::vector<WumbelinAttribute> _attributes;
};

}  // namespace wbn

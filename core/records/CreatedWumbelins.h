#pragma once
// One player's creature registry. Every creature made on the home isle is
// registered once and keeps its id for good; parties, camps, cubbies and the
// town hold only these ids. The registry counts the creatures per appearance
// (the creator allows two of each) and marks their names taken in the name table.
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "core/save/ISaveable.h"
#include "core/records/Wumbelin.h"

namespace wbn {

class Names;

class CreatedWumbelins : public ISaveable {
public:
    // No appearance is made more than this many times.
    static constexpr int MAX_PER_APPEARANCE = 2;

    CreatedWumbelins() = default;
    explicit CreatedWumbelins(const JSONNode& node);
    // Copies hold their own creature records.
    CreatedWumbelins(const CreatedWumbelins& other);
    CreatedWumbelins& operator=(const CreatedWumbelins& other);
    CreatedWumbelins(CreatedWumbelins&&) = default;
    CreatedWumbelins& operator=(CreatedWumbelins&&) = default;

    JSONNode ToJSON() override;
    void FromJSON(const JSONNode& node) override;

    // Registers the creature under the next id and returns the id; a creature that already
    // has an id is left alone and its id returned. -1, with an error, when the counter has
    // reached the largest int (stored ids there are refused as damage when read). The record form sets the id on `w` and
    // registers a copy; the shared form registers that very record.
    int AddNewWumbelin(Wumbelin& w);
    int AddNewWumbelin(const std::shared_ptr<Wumbelin>& w);
    std::vector<int> AddNewWumbelins(std::vector<Wumbelin>& list);
    std::vector<int> AddNewWumbelins(const std::vector<std::shared_ptr<Wumbelin>>& list);
    // The registered creature, or none.
    Wumbelin* GetWumbelinByID(int id) const;
    // The same, for a holder that keeps the record beyond a change of player.
    std::shared_ptr<Wumbelin> GetSharedWumbelinByID(int id) const;
    // Unregisters the creature; its id is not handed out again. An unknown id is refused with a warning.
    void RemoveWumbelin(int id);
    int CountWumbelins() const { return static_cast<int>(_wumbelinDictionary.size()); }
    // False for a code outside 0 .. 624.
    bool CanMakeWumbelin(int code) const;
    // How many registered creatures look like w.
    int TraceHavenInstanceId(const Wumbelin& w) const;
    int CountForAppearance(int code) const;

    // Creatures by id.
    const std::map<int, std::shared_ptr<Wumbelin>>& Wumbelins() const { return _wumbelinDictionary; }

    // The making of new creatures behind Wumbelin::GenerateRandomSet, with the registry and
    // name table given (none: no registered creatures, name index -1). Makes as many as
    // there are free appearances, with a warning when that is fewer than asked for.
    static std::vector<Wumbelin> GenerateRandomSet(int howMany, const std::vector<Wumbelin>& initialList,
                                                   const CreatedWumbelins* registry, const Names* names);

    // Same creatures (by value), counts and next id.
    bool operator==(const CreatedWumbelins& other) const;

    // The id the next registered creature gets.
    int nextID = 0;

private:
    void Count(const Wumbelin& w, int delta);
    static void MarkName(const Wumbelin& w, bool taken);

    std::map<int, std::shared_ptr<Wumbelin>> _wumbelinDictionary;
    std::array<int, Wumbelin::APPEARANCE_COUNT> _uniquenessCounts{};
};

}  // namespace wbn

#include "core/records/CreatedWumbelins.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/content/Names.h"
#include "core/save/PartialRead.h"
#include "core/save/SavedGameContext.h"
#include "core/save/UserData.h"
#include "platform/object/Log.h"
#include "platform/object/Random.h"

namespace wbn {

using platform::Log;

namespace {
// The counter hands out ids below this; an id at it would leave no next id.
constexpr int kNoRoom = std::numeric_limits<int>::max();

// The appearance of a creature whose traits are all set and in range; none otherwise.
std::optional<int> AppearanceOf(const Wumbelin& w) {
    for (int t : {w.hair(), w.eyes(), w.nose(), w.feet()})
        if (t < 0 || t > 4) return std::nullopt;
    return Wumbelin::EncodeAppearance(w);
}

// Each trait 0 to 4, or -1 for "not set" (the writer writes an unfinished record so).
bool TraitsInRange(const Wumbelin& w) {
    for (int t : {w.hair(), w.eyes(), w.nose(), w.feet()})
        if (t < -1 || t > 4) return false;
    return true;
}
}  // namespace

CreatedWumbelins::CreatedWumbelins(const JSONNode& node) {
    if (node.IsPresent()) FromJSON(node);
}

CreatedWumbelins::CreatedWumbelins(const CreatedWumbelins& other)
    : nextID(other.nextID), _uniquenessCounts(other._uniquenessCounts) {
    for (auto& [id, w] : other._wumbelinDictionary) _wumbelinDictionary[id] = std::make_shared<Wumbelin>(*w);
}

CreatedWumbelins& CreatedWumbelins::operator=(const CreatedWumbelins& other) {
    if (this != &other) {
        CreatedWumbelins copy(other);
        *this = std::move(copy);
    }
    return *this;
}

JSONNode CreatedWumbelins::ToJSON() {
    JSONNode root = JSONNode::MakeObject();
    root.Set("nextID", JSONNode::MakeInt(nextID));
    JSONNode list = JSONNode::MakeArray();
    for (auto& [id, w] : _wumbelinDictionary) list.Append(JSONNode::MakeScalar(w->encode()));
    root.Set("wumbelins", std::move(list));
    return root;
}

void CreatedWumbelins::FromJSON(const JSONNode& node) {
    // A stored registry is an object; another kind is damage, not a player without creatures.
    if (!node.IsObject()) throw SaveDataError("The creature registry is not an object");
    const JSONNode& list = node.Get("wumbelins");
    // Likewise its list: read as empty, the next save would drop every creature while the
    // parties kept their ids.
    if (list.IsPresent() && !list.IsArray()) throw SaveDataError("The creature registry's \"wumbelins\" is not a list");
    std::map<int, std::shared_ptr<Wumbelin>> creatures;
    std::array<int, Wumbelin::APPEARANCE_COUNT> counts{};
    int next = node.Get("nextID").AsLenientInt();
    if (next >= kNoRoom) {
        // No game counts that far: damage, and the next registration would overflow.
        Log::Warning("The stored next creature id " + std::to_string(next) + " leaves no room; it is set anew");
        PartialRead::Note("the next creature id");
        next = 0;
    }
    // The highest id stored, of the creatures left out as well: their ids stay in the parties.
    std::optional<int> highest;
    for (auto& element : list.Items()) {
        auto w = std::make_shared<Wumbelin>();
        const std::string& text = element.TextOrEmpty();
        std::string error;
        const bool read = w->decode(text, &error);
        auto id = ParseInt32(std::string_view(text).substr(0, text.find('|')));
        if (id && *id < kNoRoom) highest = std::max(highest.value_or(*id), *id);
        // One damaged creature must not cost the player every other one: it is left out, and
        // the store keeps the stored text as it was.
        std::string fault;
        if (!read)
            fault = "cannot be read (" + error + ")";
        else if (!TraitsInRange(*w))
            fault = "has a trait outside 0 to 4";
        else if (w->id() >= kNoRoom)
            fault = "has an id that leaves no room for another";
        if (!fault.empty()) {
            Log::Warning("The stored creature \"" + text + "\" " + fault + "; it is left out of the registry");
            PartialRead::Note("the creature \"" + text + "\"");
            continue;
        }
        auto& slot = creatures[w->id()];
        if (slot) {
            // Keep the counts equal to the creatures held: the later record replaces the earlier.
            Log::Warning("Two stored creatures share the id " + std::to_string(w->id()) + "; the later one is kept");
            if (auto code = AppearanceOf(*slot)) --counts[*code];
        }
        slot = w;
        if (auto code = AppearanceOf(*w)) ++counts[*code];
    }
    // An id at or above the stored next id would be handed out again and replace a creature.
    if (highest && next <= *highest) {
        int raised = *highest + 1;
        Log::Warning("The stored next creature id " + std::to_string(next) + " is not above the highest id " +
                     std::to_string(*highest) + "; it is raised to " + std::to_string(raised));
        next = raised;
    }
    // Only a registry read whole marks its names.
    _wumbelinDictionary = std::move(creatures);
    _uniquenessCounts = counts;
    nextID = next;
    for (auto& [id, w] : _wumbelinDictionary) MarkName(*w, true);
}

void CreatedWumbelins::Count(const Wumbelin& w, int delta) {
    if (auto code = AppearanceOf(w)) _uniquenessCounts[*code] += delta;
}

void CreatedWumbelins::MarkName(const Wumbelin& w, bool taken) {
    Names* names = SavedGameContext::NameTable();
    if (names && w.name_id() >= 0 && w.name_id() < names->Count()) names->SetAsTaken(w.name_id(), taken);
}

int CreatedWumbelins::AddNewWumbelin(const std::shared_ptr<Wumbelin>& w) {
    if (!w) return -1;
    if (w->id() != -1) return w->id();
    if (nextID >= kNoRoom) {
        Log::Error("The creature registry has no id left to hand out; the creature is not registered");
        return -1;
    }
    int id = nextID++;
    w->id(id);
    _wumbelinDictionary[id] = w;
    MarkName(*w, true);
    Count(*w, +1);
    return id;
}

int CreatedWumbelins::AddNewWumbelin(Wumbelin& w) {
    if (w.id() != -1) return w.id();
    int id = AddNewWumbelin(std::make_shared<Wumbelin>(w));
    w.id(id);
    return id;
}

std::vector<int> CreatedWumbelins::AddNewWumbelins(std::vector<Wumbelin>& list) {
    std::vector<int> ids;
    for (auto& w : list) ids.push_back(AddNewWumbelin(w));
    return ids;
}

std::vector<int> CreatedWumbelins::AddNewWumbelins(const std::vector<std::shared_ptr<Wumbelin>>& list) {
    std::vector<int> ids;
    for (auto& w : list) ids.push_back(AddNewWumbelin(w));
    return ids;
}

Wumbelin* CreatedWumbelins::GetWumbelinByID(int id) const { return GetSharedWumbelinByID(id).get(); }

std::shared_ptr<Wumbelin> CreatedWumbelins::GetSharedWumbelinByID(int id) const {
    auto it = _wumbelinDictionary.find(id);
    return it == _wumbelinDictionary.end() ? nullptr : it->second;
}

void CreatedWumbelins::RemoveWumbelin(int id) {
    auto it = _wumbelinDictionary.find(id);
    if (it == _wumbelinDictionary.end()) {
        Log::Warning("No registered creature has the id " + std::to_string(id) + " to remove");
        return;
    }
    MarkName(*it->second, false);
    Count(*it->second, -1);
    _wumbelinDictionary.erase(it);
}

int CreatedWumbelins::CountForAppearance(int code) const {
    return code >= 0 && code < Wumbelin::APPEARANCE_COUNT ? _uniquenessCounts[code] : 0;
}

bool CreatedWumbelins::CanMakeWumbelin(int code) const {
    // No creature looks like a code outside the table.
    return code >= 0 && code < Wumbelin::APPEARANCE_COUNT && _uniquenessCounts[code] < MAX_PER_APPEARANCE;
}

int CreatedWumbelins::TraceHavenInstanceId(const Wumbelin& w) const {
    auto code = AppearanceOf(w);
    return code ? _uniquenessCounts[*code] : 0;
}

bool CreatedWumbelins::operator==(const CreatedWumbelins& other) const {
    if (nextID != other.nextID || _uniquenessCounts != other._uniquenessCounts ||
        _wumbelinDictionary.size() != other._wumbelinDictionary.size())
        return false;
    for (auto a = _wumbelinDictionary.begin(), b = other._wumbelinDictionary.begin(); a != _wumbelinDictionary.end();
         ++a, ++b)
        if (a->first != b->first || a->second->encode() != b->second->encode()) return false;
    return true;
}

std::vector<Wumbelin> CreatedWumbelins::GenerateRandomSet(int howMany, const std::vector<Wumbelin>& initialList,
                                                          const CreatedWumbelins* registry, const Names* names) {
    std::vector<Wumbelin> made;
    if (howMany <= 0) return made;
    std::array<bool, Wumbelin::APPEARANCE_COUNT> excluded{};
    for (auto& w : initialList)
        if (auto code = AppearanceOf(w)) excluded[*code] = true;
    auto usable = [&](int code) { return !excluded[code] && (!registry || registry->CanMakeWumbelin(code)); };
    for (int i = 0; i < howMany; ++i) {
        int code = platform::Random::Range(0, Wumbelin::APPEARANCE_COUNT);
        int steps = 0;
        while (!usable(code) && steps < Wumbelin::APPEARANCE_COUNT) {
            code = (code + 1) % Wumbelin::APPEARANCE_COUNT;
            ++steps;
        }
        if (!usable(code)) {
            Log::Warning("Only " + std::to_string(made.size()) + " of " + std::to_string(howMany) +
                         " new creatures can be made: no other appearance is free");
            break;
        }
        excluded[code] = true;
        Wumbelin w = Wumbelin::DecodeAppearance(code);
        w.name_id(names ? names->GetRandomIndex() : -1);
        made.push_back(std::move(w));
    }
    return made;
}

std::vector<Wumbelin> Wumbelin::GenerateRandomSet(int howMany, const std::vector<Wumbelin>& initialList) {
    UserData* user = SavedGameContext::CurrentUserData();
    return CreatedWumbelins::GenerateRandomSet(howMany, initialList, user ? &user->createdWumbelins : nullptr,
                                               SavedGameContext::NameTable());
}

}  // namespace wbn

// The creature registry: ids, appearance counts, name flags, its stored form,
// and the making of new creatures for the creator.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "core/records/CreatedWumbelins.h"
#include "core/content/Names.h"
#include "core/save/PartialRead.h"
#include "core/save/SaveCodec.h"
#include "core/save/SavedGameContext.h"
#include "core/save/UserData.h"
#include "support/TestSupport.h"

namespace wbn {
namespace {

using platform::LogType;

// Builds an unregistered creature from an appearance code, whose four base-5 digits are its
// traits. The name is set before registration because AddNewWumbelin marks that name as taken.
Wumbelin Make(int code, int nameId) {
    Wumbelin w = Wumbelin::DecodeAppearance(code);
    w.name_id(nameId);
    return w;
}

class RegistryTest : public testing::EngineTest {
protected:
    // The registry marks names through the context's Names, and the random generator looks up full
    // appearances in the current player's registry, so both sources must point at this fixture.
    // Names are filled in before InitNames is called, giving ids 0 to 39.
    void SetUp() override {
        EngineTest::SetUp();
        for (int i = 0; i < 40; ++i) names.names.push_back("Name" + std::to_string(i));
        names.InitNames();
        SavedGameContext::SetNamesSource([this] { return &names; });
        SavedGameContext::SetCurrentUserDataSource([this] { return &user; });
    }
    // Drops both source lambdas, which hold a pointer to this fixture, before the fixture goes
    // away.
    void TearDown() override {
        SavedGameContext::Reset();
        EngineTest::TearDown();
    }

    Names names;
    UserData user;
};

TEST_F(RegistryTest, IdsOnlyGrowAndAreNeverHandedOutTwice) {
    CreatedWumbelins r;
    std::vector<Wumbelin> three = {Make(1, 1), Make(2, 2), Make(3, 3)};
    // The list is taken by reference: each record receives its id in place, as well as in the
    // returned list.
    EXPECT_EQ(r.AddNewWumbelins(three), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(three[1].id(), 1);  // the caller's records carry their ids
    EXPECT_EQ(r.nextID, 3);
    // Leaves a gap at id 1. The next creature must get 3, not 1, or a party still holding the
    // removed id would point at a stranger. Ids 0, 2 and 3 remain, hence a count of 3.
    r.RemoveWumbelin(1);
    EXPECT_EQ(r.GetWumbelinByID(1), nullptr);
    Wumbelin another = Make(4, 4);
    EXPECT_EQ(r.AddNewWumbelin(another), 3);
    EXPECT_EQ(r.CountWumbelins(), 3);
}

TEST_F(RegistryTest, RegisteredCreatureIsNotRegisteredAgainAndIsFrozen) {
    CreatedWumbelins r;
    Wumbelin w = Make(147, 5);
    int id = r.AddNewWumbelin(w);
    // w already carries its id from the first call, so registering it again returns that id and
    // changes neither the count, the appearance tally nor nextID.
    EXPECT_EQ(r.AddNewWumbelin(w), id);
    EXPECT_EQ(r.CountWumbelins(), 1);
    EXPECT_EQ(r.TraceHavenInstanceId(w), 1);
    EXPECT_EQ(r.nextID, 1);

    Wumbelin* stored = r.GetWumbelinByID(id);
    ASSERT_NE(stored, nullptr);
    // Setting a trait on a registered creature is refused with a warning. If it went through, the
    // tally kept under code 147 would no longer match the creature.
    stored->hair(0);
    EXPECT_EQ(Wumbelin::EncodeAppearance(*stored), 147);
    EXPECT_TRUE(logs().Contains(LogType::Warning, "Trying to change data for an already-created Wumbelin"));

    // The shared form registers that very record.
    auto shared = std::make_shared<Wumbelin>(Make(10, 6));
    int sid = r.AddNewWumbelin(shared);
    // Compares pointers, not contents: the registry shares the caller's object here, so both sides
    // see later changes to it.
    EXPECT_EQ(r.GetSharedWumbelinByID(sid), shared);
}

TEST_F(RegistryTest, TwoOfAnAppearanceAtMost) {
    CreatedWumbelins r;
    Wumbelin a = Make(147, 1), b = Make(147, 2);
    r.AddNewWumbelin(a);
    // One creature of an appearance leaves room for a second; with two registered, code 147 is
    // full while its neighbour 146 is unaffected.
    EXPECT_TRUE(r.CanMakeWumbelin(147));
    r.AddNewWumbelin(b);
    EXPECT_FALSE(r.CanMakeWumbelin(147));
    // The number returned is the current tally for the appearance, not a serial number of the
    // creature: a and b both give 2, and b drops to 1 once a is removed.
    EXPECT_EQ(r.TraceHavenInstanceId(a), 2);
    EXPECT_EQ(r.TraceHavenInstanceId(b), 2);
    EXPECT_TRUE(r.CanMakeWumbelin(146));
    r.RemoveWumbelin(a.id());
    EXPECT_TRUE(r.CanMakeWumbelin(147));
    EXPECT_EQ(r.TraceHavenInstanceId(b), 1);
}

TEST_F(RegistryTest, NamesAreMarkedWhenRegisteredOrReadAndClearedWhenRemoved) {
    CreatedWumbelins r;
    Wumbelin w = Make(3, 7);
    r.AddNewWumbelin(w);
    // The mark sits in the shared Names object, so removal has to clear it or the name would stay
    // unavailable.
    EXPECT_TRUE(names.IsTaken(7));
    r.RemoveWumbelin(w.id());
    EXPECT_FALSE(names.IsTaken(7));

    JSONNode stored = JSONNode::MakeObject();
    stored.Set("nextID", JSONNode::MakeInt(2));
    JSONNode list = JSONNode::MakeArray();
    // The fields are id, four trait digits, name id, cohort module and cohort number. Name 17 is
    // the third field, so merely reading the record must mark it.
    list.Append(JSONNode::MakeScalar("0|0123|17|1|1"));
    list.Append(JSONNode::MakeScalar("1|4401|3|1|0"));
    stored.Set("wumbelins", list);
    CreatedWumbelins read(stored);
    EXPECT_TRUE(names.IsTaken(17));
    EXPECT_TRUE(names.IsTaken(3));
    EXPECT_FALSE(names.IsTaken(7));
}

TEST_F(RegistryTest, StoredFormMatchesTheExample) {
    CreatedWumbelins r;
    // The four digits of the stored traits are the base-5 digits of the code: 0, 1, 2, 3 make 38
    // and are written "0123"; the second creature's 4, 4, 0, 1 make 601 and are written "4401".
    Wumbelin a = Wumbelin::DecodeAppearance(0 * 125 + 1 * 25 + 2 * 5 + 3);
    a.name_id(17);
    Wumbelin b = Wumbelin::DecodeAppearance(4 * 125 + 4 * 25 + 0 * 5 + 1);
    b.name_id(3);
    r.AddNewWumbelin(a);
    r.AddNewWumbelin(b);
    // The cohort number can still be set after registration, unlike the traits; it becomes the
    // last field, 1.
    r.GetWumbelinByID(0)->Cohort_Number(1);
    EXPECT_EQ(r.ToJSON().ToString(), R"({"nextID":"2","wumbelins":["0|0123|17|1|1","1|4401|3|1|0"]})");

    CreatedWumbelins back(SaveCodec::Decode(SaveCodec::Encode(r.ToJSON())));
    EXPECT_EQ(back, r);
    EXPECT_EQ(back.GetWumbelinByID(0)->Cohort_Module(), Module::WumbelinIsle);
    EXPECT_EQ(back.GetWumbelinByID(0)->Cohort_Number(), 1);
    EXPECT_FALSE(back.CanMakeWumbelin(-1));  // outside the codes: no room
}

TEST_F(RegistryTest, ReadRules) {
    struct Case {
        const char* what;
        JSONNode wumbelins;  // absent: key left out
        int count;
    };
    JSONNode threeParts = JSONNode::MakeArray();
    threeParts.Append(JSONNode::MakeScalar("5|2341|8"));
    // A missing list is an empty registry, and a creature with only three fields is accepted. The
    // stored nextID of 9 is kept in both cases, as it is above the ids read.
    const Case cases[] = {{"absent", JSONNode(), 0}, {"three parts", threeParts, 1}};
    for (auto& c : cases) {
        JSONNode stored = JSONNode::MakeObject();
        stored.Set("nextID", JSONNode::MakeInt(9));
        if (c.wumbelins.IsPresent()) stored.Set("wumbelins", c.wumbelins);
        CreatedWumbelins r(stored);
        EXPECT_EQ(r.CountWumbelins(), c.count) << c.what;
        EXPECT_EQ(r.nextID, 9) << c.what;
    }
    JSONNode stored = JSONNode::MakeObject();
    stored.Set("nextID", JSONNode::MakeInt(9));
    stored.Set("wumbelins", threeParts);
    CreatedWumbelins r(stored);
    Wumbelin* w = r.GetWumbelinByID(5);
    ASSERT_NE(w, nullptr);
    // The two missing fields take defaults: WumbelinIsle as the cohort module and 0 as the cohort
    // number.
    EXPECT_EQ(w->Cohort_Module(), Module::WumbelinIsle);
    EXPECT_EQ(w->Cohort_Number(), 0);
    EXPECT_EQ(w->name_id(), 8);
    EXPECT_EQ(r.TraceHavenInstanceId(*w), 1);
}

// A list of some other kind is damage: read as empty, the next save would drop every creature
// while the parties kept their ids.
TEST_F(RegistryTest, AListOfTheWrongKindFailsTheRead) {
    // In each of these the key is present but holds no array, which must throw; only a missing key
    // may read as no creatures. The first holds a well-formed creature text, and even that is not
    // accepted outside a list.
    const JSONNode wrongKinds[] = {JSONNode::MakeScalar("0|0123|17|1|1"), JSONNode::MakeScalar(""),
                                   JSONNode::MakeInt(3), JSONNode::MakeObject()};
    for (const JSONNode& value : wrongKinds) {
        JSONNode stored = JSONNode::MakeObject();
        stored.Set("nextID", JSONNode::MakeInt(9));
        stored.Set("wumbelins", value);
        EXPECT_THROW(CreatedWumbelins{stored}, SaveDataError) << value.ToString();
    }
}

// One damaged creature costs that creature, never the others: it is left out with a warning
// that names it, and its id is still never handed out again (the parties may hold it).
TEST_F(RegistryTest, ACreatureThatCannotBeUsedIsLeftOutAndTheOthersRead) {
    // The reason expected in the warning depends on how far the text could be read: four digits
    // with one above 4 are a trait fault, while too few digits or an id that is no number make the
    // text unreadable.
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"7|1952|30|5|3", "has a trait outside 0 to 4"},
        {"7|9999|30|1|0", "has a trait outside 0 to 4"},
        {"7|12|30", "cannot be read"},
        {"seven|1234|30", "cannot be read"},
        {"", "cannot be read"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Names and logs belong to the fixture and outlast one turn of the loop. Without clearing
        // them, a mark or warning from an earlier case could satisfy or upset the checks of the
        // next.
        names.SetAllAsUntaken();
        logs().Clear();
        JSONNode stored = JSONNode::MakeObject();
        stored.Set("nextID", JSONNode::MakeInt(3));  // below the damaged creature's id
        JSONNode list = JSONNode::MakeArray();
        list.Append(JSONNode::MakeScalar("0|0123|17|1|1"));
        list.Append(JSONNode::MakeScalar(c.text));
        list.Append(JSONNode::MakeScalar("2|4401|3|12|2"));
        stored.Set("wumbelins", list);

        // The watch has to exist before the registry is built, since it collects the notes made
        // during the read.
        PartialRead::Watch watch;
        CreatedWumbelins r(stored);
        EXPECT_EQ(r.CountWumbelins(), 2);
        ASSERT_NE(r.GetWumbelinByID(0), nullptr);
        ASSERT_NE(r.GetWumbelinByID(2), nullptr);
        EXPECT_EQ(r.GetWumbelinByID(2)->Cohort_Module(), Module::ZizadAdar);
        EXPECT_EQ(r.GetWumbelinByID(7), nullptr);
        EXPECT_TRUE(names.IsTaken(17));
        EXPECT_TRUE(names.IsTaken(3));
        // A creature that is left out must not hold its name: 30 stays free, while 17 and 3 from
        // the readable neighbours are marked.
        EXPECT_FALSE(names.IsTaken(30));
        EXPECT_TRUE(logs().Contains(LogType::Warning, std::string("\"") + c.text + "\" " + c.why)) << logs().Dump();
        ASSERT_EQ(watch.Notes().size(), 1u);  // the store keeps the stored text aside
        EXPECT_NE(watch.Notes()[0].find(std::string("\"") + c.text + "\""), std::string::npos);
        // A creature whose id was read keeps that id from being handed out again.
        const bool idRead = c.text[0] == '7';
        // Id 7 was read in three of the cases, so nextID rises to 7 + 1 = 8 even though that
        // creature is missing. Where no id could be read, the stored 3 stands.
        EXPECT_EQ(r.nextID, idRead ? 8 : 3);
    }
}

TEST_F(RegistryTest, NextIdBelowTheStoredIdsIsRaisedSoNoCreatureIsReplaced) {
    JSONNode stored = JSONNode::MakeObject();  // no "nextID": it would read as 0
    JSONNode list = JSONNode::MakeArray();
    list.Append(JSONNode::MakeScalar("0|0000|1|1|0"));
    list.Append(JSONNode::MakeScalar("4|1111|2|1|0"));
    stored.Set("wumbelins", list);
    CreatedWumbelins r(stored);
    // The highest stored id is 4, so the counter is raised to 5. Left at 0, the next registration
    // would replace the creature that holds id 0.
    EXPECT_EQ(r.nextID, 5);
    EXPECT_TRUE(logs().Contains(LogType::Warning, "raised to 5"));
    Wumbelin w = Make(300, 3);
    EXPECT_EQ(r.AddNewWumbelin(w), 5);
    EXPECT_EQ(r.CountWumbelins(), 3);
}

// Ids come from a counter that only grows: a stored id or next id at the top of the integers
// leaves it no room, and only damage puts one there.
TEST_F(RegistryTest, StoredIdsThatLeaveTheCounterNoRoomAreDamageAndNothingOverflows) {
    const int top = std::numeric_limits<int>::max();
    struct Case {
        const char* name;
        int storedNext;
        std::vector<std::string> creatures;
        int count;     // creatures read
        int nextID;    // after the read
        int notes;     // parts left out, so the store keeps the stored text aside
        int newId;     // what the next registration gets (-1: refused, the counter is at its end)
    };
    // An id equal to the largest integer would need a next id one higher, which an int cannot
    // hold.
    const std::string topText = std::to_string(top) + "|1111|5|1|0";
    // One below the top is the highest id that can still be kept: its next id is the top itself.
    const std::string belowTop = std::to_string(top - 1) + "|1111|5|1|0";
    // A creature at the top is left out with a note, and a stored next id at the top is replaced
    // by the highest id read plus one, 0 + 1 = 1. In the last case the creature is kept, but
    // nextID is at its end and the next registration gets -1.
    const Case cases[] = {
        {"a creature at the top", 3, {"0|0123|17|1|1", topText}, 1, 3, 1, 3},
        {"only a creature at the top", 0, {topText}, 0, 0, 1, 0},
        {"a next id at the top", top, {"0|0123|17|1|1"}, 1, 1, 1, 1},
        {"a creature just below the top", 0, {belowTop}, 1, top, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        names.SetAllAsUntaken();
        JSONNode stored = JSONNode::MakeObject();
        stored.Set("nextID", JSONNode::MakeInt(c.storedNext));
        JSONNode list = JSONNode::MakeArray();
        for (const auto& text : c.creatures) list.Append(JSONNode::MakeScalar(text));
        stored.Set("wumbelins", list);
        PartialRead::Watch watch;
        CreatedWumbelins r(stored);
        EXPECT_EQ(r.CountWumbelins(), c.count);
        EXPECT_EQ(r.nextID, c.nextID);
        EXPECT_EQ(static_cast<int>(watch.Notes().size()), c.notes);
        Wumbelin w = Make(300, 3);
        EXPECT_EQ(r.AddNewWumbelin(w), c.newId);
        // A refused registration must not add a creature, so the count grows only when an id was
        // given.
        EXPECT_EQ(r.CountWumbelins(), c.count + (c.newId >= 0 ? 1 : 0));
        EXPECT_GE(r.nextID, c.nextID) << "the counter only grows";
    }
}

TEST_F(RegistryTest, StoredDuplicateIdKeepsTheLaterCreatureAndCountsItOnce) {
    JSONNode stored = JSONNode::MakeObject();
    stored.Set("nextID", JSONNode::MakeInt(3));
    JSONNode list = JSONNode::MakeArray();
    // Traits 1, 0, 4, 2 give 125 + 0 + 20 + 2 = 147.
    list.Append(JSONNode::MakeScalar("2|1042|1|1|0"));  // code 147
    list.Append(JSONNode::MakeScalar("2|0000|2|1|0"));  // code 0, same id
    stored.Set("wumbelins", list);
    CreatedWumbelins r(stored);
    EXPECT_EQ(r.CountWumbelins(), 1);
    EXPECT_EQ(Wumbelin::EncodeAppearance(*r.GetWumbelinByID(2)), 0);
    // Replacing the first creature must also take back its tally. Otherwise code 147 would keep a
    // place occupied by a creature that no longer exists.
    EXPECT_EQ(r.CountForAppearance(147), 0);
    EXPECT_EQ(r.CountForAppearance(0), 1);
}

TEST_F(RegistryTest, RandomSetAvoidsThePartyItselfAndFullAppearances) {
    // Fill most appearances to two, so that the scan must skip them.
    for (int code = 0; code < 600; ++code)
        for (int k = 0; k < 2; ++k) {
            Wumbelin w = Make(code, 0);
            // The generator consults the current player's registry, so these 1200 creatures go
            // into user and not into a local registry.
            user.createdWumbelins.AddNewWumbelin(w);
        }
    // Codes 600 to 604 have room in the registry but are held by the unregistered party. That
    // leaves 605 to 624, 20 appearances for the 16 requested.
    std::vector<Wumbelin> party;
    for (int code = 600; code < 605; ++code) party.push_back(Make(code, 0));

    // The choice is random, so the rules are checked over twenty sets; nothing is registered in
    // between, and each set has the same 20 codes to draw from.
    for (int round = 0; round < 20; ++round) {
        auto set = Wumbelin::GenerateRandomSet(16, party);
        ASSERT_EQ(set.size(), 16u);
        std::set<int> codes;
        for (auto& w : set) {
            int code = Wumbelin::EncodeAppearance(w);
            EXPECT_GE(code, 605);
            EXPECT_TRUE(codes.insert(code).second) << "appearance " << code << " twice";
            // New creatures have a name but no id yet; the id comes with registration.
            EXPECT_EQ(w.id(), -1);
            EXPECT_GE(w.name_id(), 0);
        }
    }
    EXPECT_TRUE(Wumbelin::GenerateRandomSet(0, party).empty());
    EXPECT_TRUE(Wumbelin::GenerateRandomSet(-3).empty());
}

TEST_F(RegistryTest, RandomSetEndsWithWhatCanBeMadeWhenAppearancesRunOut) {
    // Fills codes 0 to 621 twice, leaving exactly three of the 625 appearances.
    for (int code = 0; code < 622; ++code)
        for (int k = 0; k < 2; ++k) {
            Wumbelin w = Make(code, 0);
            user.createdWumbelins.AddNewWumbelin(w);
        }
    auto set = Wumbelin::GenerateRandomSet(16);
    // A request that cannot be met gives a shorter set and a warning, so callers must use the size
    // of the result and not the number they asked for.
    ASSERT_EQ(set.size(), 3u);
    std::set<int> codes;
    for (auto& w : set) codes.insert(Wumbelin::EncodeAppearance(w));
    EXPECT_EQ(codes, (std::set<int>{622, 623, 624}));
    EXPECT_TRUE(logs().Contains(LogType::Warning, "Only 3 of 16 new creatures can be made"));

    // A party holding the last three appearances leaves nothing, and the result is empty even for
    // a single creature.
    std::vector<Wumbelin> rest = {Make(622, 0), Make(623, 0), Make(624, 0)};
    EXPECT_TRUE(Wumbelin::GenerateRandomSet(1, rest).empty());
}

TEST_F(RegistryTest, RandomSetWithoutAPlayerUsesEveryAppearance) {
    SavedGameContext::SetCurrentUserDataSource(nullptr);
    SavedGameContext::SetNamesSource(nullptr);
    // Without a player there is no registry to exclude anything, so asking for all 625 appearances
    // must return each exactly once. Without a names source the creatures keep name id -1.
    auto set = Wumbelin::GenerateRandomSet(Wumbelin::APPEARANCE_COUNT);
    std::set<int> codes;
    for (auto& w : set) codes.insert(Wumbelin::EncodeAppearance(w));
    EXPECT_EQ(codes.size(), 625u);
    EXPECT_EQ(set.front().name_id(), -1);
}

}  // namespace
}  // namespace wbn

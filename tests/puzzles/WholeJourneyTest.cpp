// A whole journey as a child plays it: a new player's party made on the home isle, every puzzle of
// paths 0, 2 and 3 played through by all sixteen, both rest stops and the road, into the town; after
// each stop the saved game read back from the store, and after every save where a restart would go on.
//
// For the kill run of bench/journey-kill-loop.sh the test can play on the data folder's own store
// (WBN_JOURNEY_DATA names the folder) and append, after every save, the line a restart on that save
// would log to the file WBN_JOURNEY_STOPS names.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/save/SaveStore.h"
#include "core/save/UserNames.h"
#include "journey/CreatorController.h"
#include "journey/reststop/RestStopController.h"
#include "journey/town/WumbelinvilleController.h"
#include "journey/transitions/CliffSceneController.h"
#include "journey/transitions/RoadController.h"
#include "platform/store/Files.h"
#include "platform/object/Random.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SqliteKeyValueStore.h"
#include "platform/ui/Button.h"
#include "shell/IslePlayerScreens.h"
#include "shell/JourneyResume.h"
#include "shell/UserManagementController.h"
#include "tests/puzzles/JourneyPathFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::JourneyPathTest;

namespace {

const std::string kPlayer = "Traveller";

// The store the game writes through, telling after each flush.
class ObservedStore : public KeyValueStore {
public:
    ObservedStore(std::shared_ptr<KeyValueStore> inner, std::function<void()> flushed)
        : inner_(std::move(inner)), flushed_(std::move(flushed)) {}
    void SetString(const std::string& k, const std::string& v) override { inner_->SetString(k, v); }
    std::string GetString(const std::string& k, const std::string& f) const override { return inner_->GetString(k, f); }
    void SetFloat(const std::string& k, float v) override { inner_->SetFloat(k, v); }
    float GetFloat(const std::string& k, float f) const override { return inner_->GetFloat(k, f); }
    void SetInt(const std::string& k, int v) override { inner_->SetInt(k, v); }
    int GetInt(const std::string& k, int f) const override { return inner_->GetInt(k, f); }
    bool HasKey(const std::string& k) const override { return inner_->HasKey(k); }
    std::string GetStoredText(const std::string& k) const override { return inner_->GetStoredText(k); }
    void DeleteKey(const std::string& k) override { inner_->DeleteKey(k); }
    void DeleteAll() override { inner_->DeleteAll(); }
    bool Flush() override {
        const bool kept = inner_->Flush();
        if (flushed_) flushed_();
        return kept;
    }

private:
    std::shared_ptr<KeyValueStore> inner_;
    std::function<void()> flushed_;
};

class WholeJourney : public JourneyPathTest {
protected:
    void SetUp() override {
        JourneyPathTest::SetUp();
        std::shared_ptr<KeyValueStore> inner = nullptr;
        if (const char* folder = std::getenv("WBN_JOURNEY_DATA")) {
            Files::SetDataPath(folder);
            inner = InstallDataFolderStore();
        } else {
            inner = std::make_shared<MemoryKeyValueStore>();
        }
        if (const char* file = std::getenv("WBN_JOURNEY_STOPS")) stopsFile_.open(file, std::ios::app);
        KeyValueStore::SetCurrent(std::make_shared<ObservedStore>(inner, [this] { NoteResume(); }));
        // A returning device (no intro), as the puzzle fixture prepares it.
        auto& kv = KeyValueStore::Current();
        kv.SetFloat(SaveStore::SAVE_VERSION_KEY, SaveStore::SAVE_VERSION_NUMBER);
        UserNames names;
        names.havePlayedIntro = true;
        SaveStore::SaveUserNames(kv, names);
    }

    // What a restart on the save just flushed would say and where it would go on: the resume rule
    // applied to the stored record, and the party the module it opens takes in.
    void NoteResume() {
        UserData stored;
        if (SaveStore::ReadRecord(KeyValueStore::Current(), SaveStore::UserKey(kPlayer), "the journey's check",
                                  stored) != SaveStore::ReadOutcome::Read)
            return;
        const JourneyResume resume = ResumeJourney(stored, DataManager::Instance()->mapPaths.get());
        std::vector<std::shared_ptr<Wumbelin>> entering;
        for (int id : stored.currentParty.IDs()) entering.push_back(stored.createdWumbelins.GetSharedWumbelinByID(id));
        const std::string line =
            ChosenPlayerLine(kPlayer, stored, resume.module) + " | entering " + Wumbelin::GetListAsString(entering);
        if (!stops_.empty() && stops_.back().line == line) return;
        stops_.push_back({resume.module, line});
        if (stopsFile_) stopsFile_ << line << std::endl;
    }

    struct Stop {
        Module resumesAt;
        std::string line;
    };
    std::vector<Module> ResumeModules() const {
        std::vector<Module> out;
        for (const Stop& s : stops_)
            if (out.empty() || out.back() != s.resumesAt) out.push_back(s.resumesAt);
        return out;
    }

    // ---- The home isle: a new player rolls the dice for a whole party and presses go ----
    std::vector<int> MakeAPartyOnTheIsle() {
        ShellOptions::developerStart = {};
        SceneManager::LoadScene(MainController::MAIN_SCENE);
        if (!RunUntilShown(Module::WumbelinIsle)) return {};
        auto* creator = Active<CreatorController>();
        if (!creator) return {};
        EXPECT_TRUE(logs().Contains("Player screens: SAVE_REQUIRED"));
        EXPECT_TRUE(dm().AddNewUsername(kPlayer));
        hud()._userManagement->newUserCreated.Raise();
        RunFrames(1);
        creator->_randomAllButton->onClick.Invoke();
        EXPECT_TRUE(RunUntil([&] {
            return creator->pendingRandomWumbelins().empty() && creator->walkingCount() == 0 &&
                   creator->PartyCount() == 16;
        }, 30 * 60)) << logs().Dump();
        PressLeaveArrow();  // go
        if (!RunUntilShown(Module::CliffScene)) return {};
        return Travelling();
    }

    static CubbyData& CubbiesOf(UserData& u, Module camp) {
        return camp == Module::ZizadAdar ? u.zizadAdarCubbies : u.zirovuzAradCubbies;
    }

    // Every created creature stands in exactly one place: travelling, at a camp, in a cubby or in town.
    static void ExpectEveryoneSomewhereOnce(UserData& u) {
        std::vector<int> seen = u.currentParty.IDs();
        for (const TravelParty* p : {&u.creatorParty, &u.zirovuzAradParty, &u.zizadAdarParty})
            seen.insert(seen.end(), p->IDs().begin(), p->IDs().end());
        for (Module camp : {Module::ZirovuzArad, Module::ZizadAdar})
            for (int id : CubbiesOf(u, camp).GetAllWumbelinIds()) seen.push_back(id);
        for (int p = 0; p < u.wumbelinvilleState.CountParties(); ++p)
            for (int id : u.wumbelinvilleState.Parties()[static_cast<std::size_t>(p)].IDs()) seen.push_back(id);
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << "a creature stands in two places";
        EXPECT_EQ(static_cast<int>(seen.size()), u.createdWumbelins.CountWumbelins()) << "a creature was lost";
    }

    // The stored game as the game holds it: position, parties, path records, cubby walls and the town.
    void ExpectStoredAsPlayed() {
        UserData stored = Saved();
        UserData& live = *dm().CurrentUserData();
        EXPECT_EQ(stored.currentPath, live.currentPath);
        EXPECT_EQ(stored.currentIndexInPath, live.currentIndexInPath);
        EXPECT_EQ(stored.currentParty.IDs(), live.currentParty.IDs());
        EXPECT_EQ(stored.creatorParty.IDs(), live.creatorParty.IDs());
        EXPECT_EQ(stored.zirovuzAradParty.IDs(), live.zirovuzAradParty.IDs());
        EXPECT_EQ(stored.zizadAdarParty.IDs(), live.zizadAdarParty.IDs());
        for (int p = 0; p < PathLevels::NUM_PATHS; ++p) {
            EXPECT_EQ(stored.pathLevels.GetLevelForPath(p), live.pathLevels.GetLevelForPath(p)) << "path " << p;
            EXPECT_EQ(stored.pathLevels.GetPathCompleted(p), live.pathLevels.GetPathCompleted(p)) << "path " << p;
            EXPECT_EQ(stored.pathLevels.GetPerfectCount(p), live.pathLevels.GetPerfectCount(p)) << "path " << p;
        }
        for (Module camp : {Module::ZirovuzArad, Module::ZizadAdar})
            EXPECT_EQ(CubbiesOf(stored, camp).GetAllWumbelinIds(), CubbiesOf(live, camp).GetAllWumbelinIds());
        ASSERT_EQ(stored.wumbelinvilleState.CountParties(), live.wumbelinvilleState.CountParties());
        for (int p = 0; p < live.wumbelinvilleState.CountParties(); ++p)
            EXPECT_EQ(stored.wumbelinvilleState.Parties()[static_cast<std::size_t>(p)].IDs(),
                      live.wumbelinvilleState.Parties()[static_cast<std::size_t>(p)].IDs());
        EXPECT_EQ(stored.wumbelinvilleState.BuildingAwardCount(), live.wumbelinvilleState.BuildingAwardCount());
        ExpectEveryoneSomewhereOnce(stored);
    }

    // A path's puzzles played through by the whole party, each followed by its transition.
    void PlayThePathWhole(int path, const std::vector<Module>& puzzles, const std::vector<int>& party,
                          const std::vector<std::function<std::vector<int>()>>& plays) {
        std::vector<int> leftHome;
        for (std::size_t i = 0; i < puzzles.size(); ++i) {
            if (i > 0 || path != 0) {
                ASSERT_TRUE(TravelTo(puzzles[i])) << logs().Dump();
            }
            EXPECT_EQ(Saved().currentIndexInPath, static_cast<int>(i));
            EXPECT_EQ(plays[i](), party) << ModuleName(puzzles[i]);
            ASSERT_NO_FATAL_FAILURE(Leave("SUCCESSFULLY_MOVED_ALL", party, leftHome));
            ExpectSavedAfter(static_cast<int>(i), party, {}, path);
            ExpectStoredAsPlayed();
        }
    }

    // The camp at the path's end takes the whole party in; a perfect run earns the path's award.
    void ArriveWhole(Module camp, int path, const std::vector<int>& party, int awards) {
        ASSERT_NO_FATAL_FAILURE(ArriveAt(camp, path, party, {}));
        UserData stored = Saved();
        EXPECT_EQ(stored.pathLevels.GetPerfectCount(path), 1);
        EXPECT_EQ(stored.pathLevels.GetLevelForPath(path), 0) << "three perfect runs raise a level, not one";
        EXPECT_EQ(stored.wumbelinvilleState.BuildingAwardCount(), awards);
        EXPECT_TRUE(CubbiesOf(stored, camp).GetAllWumbelinIds().empty()) << "sixteen fit on the ground";
        ExpectStoredAsPlayed();
        auto* rest = Active<RestStopController>();
        ASSERT_NE(rest, nullptr);
        ASSERT_TRUE(RunUntil([&] { return rest->StragglersArrived() == 3; }, 600));
    }

    std::vector<Stop> stops_;
    std::ofstream stopsFile_;
};

TEST_F(WholeJourney, APartyMadeOnTheIsleTravelsEveryStopToTheTownAndEachSaveResumesWhereItStopped) {
    Random::InitState(23u);
    ListEx::Seed(23u);
    const std::vector<int> party = MakeAPartyOnTheIsle();
    ASSERT_EQ(party.size(), 16u) << logs().Dump();
    home_ = Module::WumbelinIsle;
    EXPECT_TRUE(Saved().creatorParty.IDs().empty()) << "the whole party set out";
    ExpectStoredAsPlayed();

    // The departure, skipped by a press, then path 0 to Zirovuz Arad.
    auto* departure = Active<CliffSceneController>();
    ASSERT_NE(departure, nullptr);
    departure->OnClick();
    ASSERT_TRUE(RunUntilShown(Module::ZodidivoZavidi)) << logs().Dump();
    ASSERT_NO_FATAL_FAILURE(PlayThePathWhole(0, {Module::ZodidivoZavidi, Module::RizudEzerArira, Module::DovavOzav},
                                             party, {[this] { return CrossEveryoneOver(); },
                                                     [this] { return AdmitEveryoneIntoTheCaves(); },
                                                     [this] { return FeedEveryone(); }}));
    ASSERT_NO_FATAL_FAILURE(ArriveWhole(Module::ZirovuzArad, 0, party, 1));

    // The lower way: path 2 to Zizad Adar.
    home_ = Module::ZirovuzArad;
    ASSERT_NO_FATAL_FAILURE(SetOff(false, 2));
    ExpectStoredAsPlayed();
    ASSERT_NO_FATAL_FAILURE(PlayThePathWhole(2, {Module::Ravezu, Module::VivurIzudivur, Module::DezuvurAzer}, party,
                                             {[this] { return StirTheHive(); }, [this] { return LodgeEveryone(); },
                                              [this] { return HitEveryDotTile(); }}));
    ASSERT_NO_FATAL_FAILURE(ArriveWhole(Module::ZizadAdar, 2, party, 2));

    // Path 3, then the road into the town.
    home_ = Module::ZizadAdar;
    ASSERT_NO_FATAL_FAILURE(SetOff(true, 3));
    ExpectStoredAsPlayed();
    ASSERT_NO_FATAL_FAILURE(PlayThePathWhole(
        3, {Module::ZerurAved, Module::VivireDirodiz, Module::ZozuzidivureRedid}, party,
        {[this] { return PutEveryoneOnTheirTiles(); }, [this] { return RideEveryoneAcrossTheMirror(); },
         [this] { return FloatEveryoneHome(); }}));
    ASSERT_TRUE(RunUntilShown(Module::RoadToWumbelinville)) << logs().Dump();
    ASSERT_NE(Active<RoadController>(), nullptr);
    Active<RoadController>()->OnClick();
    ASSERT_TRUE(RunUntilShown(Module::Wumbelinville)) << logs().Dump();
    auto* town = Active<WumbelinvilleController>();
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(town->newArrivalCount, 16);
    UserData stored = Saved();
    ASSERT_EQ(stored.wumbelinvilleState.CountParties(), 1);
    EXPECT_EQ(Sorted(stored.wumbelinvilleState.Parties()[0].IDs()), party);
    EXPECT_EQ(stored.wumbelinvilleState.BuildingAwardCount(), 3) << "one award for each path walked whole";
    EXPECT_TRUE(stored.pathLevels.GetPathCompleted(3));
    EXPECT_FALSE(stored.wumbelinvilleState.HasSeenBanner()) << "the town is far from full";
    ExpectStoredAsPlayed();

    // Every save along the way: a restart goes on at the stop the party was at or heading for.
    const std::vector<Module> expected{
        Module::Map,            Module::ZodidivoZavidi, Module::RizudEzerArira, Module::DovavOzav,
        Module::ZirovuzArad,    Module::Map,            Module::Ravezu,         Module::VivurIzudivur,
        Module::DezuvurAzer,    Module::ZizadAdar,      Module::Map,            Module::ZerurAved,
        Module::VivireDirodiz,  Module::ZozuzidivureRedid, Module::Wumbelinville, Module::Map};
    EXPECT_EQ(ResumeModules(), expected);
    for (const Stop& s : stops_) EXPECT_NE(s.line.find(" made, "), std::string::npos) << s.line;
}

}  // namespace

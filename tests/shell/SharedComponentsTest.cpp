// The shell's small shared components: the picture map of creature parts, the narration kind,
// the single-instance base and the whole-file storage in the data folder.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/records/Wumbelin.h"
#include "core/save/SavedGameContext.h"
#include "core/save/UserData.h"
#include "platform/object/Resources.h"
#include "platform/store/Files.h"
#include "shell/DiskStorage.h"
#include "shell/NarrationTypes.h"
#include "shell/PartMap.h"
#include "shell/SingletonBehavior.h"
#include "support/TestSupport.h"

namespace wbn {
namespace {

using platform::Files;
using platform::LogType;
using platform::Resources;
using testing::EngineTest;

// Checks four separate helpers of the shell. The picture map is filled by hand or from the game's
// own list and then queried by attribute and trait, and the narration kind is worked out from a
// UserData value whose levels, visits and mode change step by step. The singleton tests follow one
// registration through creation, replacement, destruction and a scene change. The storage tests
// read back what was saved under a version folder in the data folder.
class PartMapTest : public testing::EngineTest {};

TEST_F(PartMapTest, PartsByAttributeAndTrait) {
    PartMap* map = PartMap::Create();
    ASSERT_NE(map, nullptr);
    map->hair = {"h0", "h1"};
    map->eyes = {"e0"};
    map->nose = {"n0"};
    map->feet = {"f0", "f1", "f2"};
    EXPECT_EQ(map->GetPart(WumbelinAttributes::EYES, 0).value_or(""), "e0");
    EXPECT_EQ(map->GetPart(WumbelinAttributes::FEET, 2).value_or(""), "f2");
    // An attribute that names no body part falls back to the hair list: NONE with trait 1 gives
    // "h1" and NUM_ATTRIBUTES with trait 0 gives "h0".
    EXPECT_EQ(map->GetPart(WumbelinAttributes::NONE, 1).value_or(""), "h1");
    EXPECT_EQ(map->GetPart(WumbelinAttributes::NUM_ATTRIBUTES, 0).value_or(""), "h0");
    // Eyes holds one picture, so trait 1 is one past the end. That and a negative trait give no
    // value instead of reading outside the list.
    EXPECT_FALSE(map->GetPart(WumbelinAttributes::EYES, 1).has_value());
    EXPECT_FALSE(map->GetPart(WumbelinAttributes::HAIR, -1).has_value());
    EXPECT_EQ(map->GetAllPartsOfType(WumbelinAttributes::NOSE), std::vector<std::string>{"n0"});
    EXPECT_EQ(map->GetAllPartsOfType(WumbelinAttributes::HAIR).size(), 2u);
}

TEST_F(PartMapTest, TheShippedPicturesCoverEveryTrait) {
    PartMap* map = PartMap::Create();
    ASSERT_TRUE(map->LoadParts());
    for (auto type : {WumbelinAttributes::HAIR, WumbelinAttributes::EYES, WumbelinAttributes::NOSE,
                      WumbelinAttributes::FEET}) {
        ASSERT_EQ(map->GetAllPartsOfType(type).size(), 5u);
        for (int trait = 0; trait < 5; ++trait) {
            const auto picture = map->GetPart(type, trait);
            ASSERT_TRUE(picture.has_value());
            EXPECT_TRUE(Resources::FindFile(*picture, {".svg"}).has_value()) << *picture;
        }
    }
    EXPECT_EQ(logs().CountOfType(LogType::Error), 0) << logs().Dump();
}

// ---- Narration kind ----

TEST(ProgressionNarration, KindFromModeLevelAndLevelTwoVisits) {
    UserData u;
    EXPECT_EQ(NarrationTypes::GetNarrationTypeForModule(Module::Toads, 1, u), NarrationType::LEVEL1);
    u.pathLevels.IncrementLevelForPath(1);
    // Path 1 is now at level 1, where the count of earlier visits decides: 0 gives LEVEL2_FIRST, 1
    // gives LEVEL2_SECOND and 2 gives GENERIC.
    const NarrationType byVisits[] = {NarrationType::LEVEL2_FIRST, NarrationType::LEVEL2_SECOND,
                                      NarrationType::GENERIC};
    for (auto expected : byVisits) {
        EXPECT_EQ(NarrationTypes::GetNarrationTypeForModule(Module::Toads, 1, u), expected);
        u.visitedModules.IncrementModuleVisitCount(Module::Toads, 1, PuzzleMode::JOURNEY);
    }
    // At level 2 the visits no longer matter: Ferryboat has none, yet the kind is GENERIC.
    u.pathLevels.IncrementLevelForPath(1);
    EXPECT_EQ(NarrationTypes::GetNarrationTypeForModule(Module::Ferryboat, 1, u), NarrationType::GENERIC);
    // Practice mode comes before the levels: path 0 was not raised, yet the kind is not LEVEL1.
    u.currentPuzzleMode = PuzzleMode::PRACTICE;
    EXPECT_EQ(NarrationTypes::GetNarrationTypeForModule(Module::Ferryboat, 0, u), NarrationType::PRACTICE);

    // The overload without a user asks this source for one. The lambda holds a reference to the
    // local u, so Reset must run before the test returns.
    SavedGameContext::SetCurrentUserDataSource([&u] { return &u; });
    EXPECT_EQ(NarrationTypes::GetNarrationTypeForModule(Module::Ferryboat, 0), NarrationType::PRACTICE);
    SavedGameContext::Reset();
}

class SampleSingleton : public SingletonBehavior<SampleSingleton> {};

class SingletonBehaviorTest : public EngineTest {};

TEST_F(SingletonBehaviorTest, NewestWinsAndDestroyingEitherClears) {
    EXPECT_FALSE(SampleSingleton::Exists());
    SampleSingleton* created = SampleSingleton::Create();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject()->name, "SampleSingleton");
    EXPECT_EQ(SampleSingleton::Instance(), created);
    EXPECT_EQ(SampleSingleton::Create(), created);  // no second one while one exists
    EXPECT_EQ(logs().Count("Creating another singleton!"), 0);

    // Adding the component directly goes round Create's check for an existing one, so a second
    // instance appears, logs the error and takes over the registration.
    auto* other = platform::GameObject::Create("Other")->AddComponent<SampleSingleton>();
    EXPECT_TRUE(logs().Contains(LogType::Error, "Creating another singleton!"));
    EXPECT_EQ(SampleSingleton::Instance(), other);

    // Destroying the older one still clears the registration.
    platform::Destroy(created->gameObject());
    RunFrames(1);
    // The newer one has not been destroyed, so a false Exists() does not mean that no instance is
    // left in the scene.
    EXPECT_FALSE(SampleSingleton::Exists());
    EXPECT_EQ(SampleSingleton::Instance(), nullptr);
    SampleSingleton* again = SampleSingleton::Create();
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(SampleSingleton::Instance(), again);
}

TEST_F(SingletonBehaviorTest, TheRegistrationGoesWithItsScene) {
    LoadScene("First", [](platform::Scene&) { SampleSingleton::Create(); });
    EXPECT_TRUE(SampleSingleton::Exists());
    // The second scene creates none, so a registration found after this load would belong to the
    // first scene.
    LoadScene("Second", [](platform::Scene&) {});
    EXPECT_FALSE(SampleSingleton::Exists());
}

class DiskStorageTest : public EngineTest {};

TEST_F(DiskStorageTest, SavingReplacesTheWholeFile) {
    const std::string path = DiskStorage::SaveToPersistantStorage("a much longer text", "Grid.json", "1.0");
    EXPECT_EQ(path, Files::Combine(Files::Combine(dataDir(), "1.0"), "Grid.json"));
    EXPECT_EQ(DiskStorage::SaveToPersistantStorage("short", "Grid.json", "1.0"), path);
    // Writing over the old text without cutting it off would leave "shorth longer text"; the first
    // text has to be the longer one to show this.
    EXPECT_EQ(Files::ReadAllText(path).value_or("?"), "short");
    EXPECT_EQ(DiskStorage::LoadFromPersistantStorage("Grid.json", "1.0"), "short");
}

TEST_F(DiskStorageTest, LoadingAMissingFileGivesEmptyTextAndOneWarning) {
    EXPECT_EQ(DiskStorage::LoadFromPersistantStorage("Nothing.json", "2.0"), "");
    const std::string path = DiskStorage::BuildPersistantPath("Nothing.json", "2.0", false);
    EXPECT_EQ(logs().CountOfType(LogType::Warning), 1);
    EXPECT_TRUE(logs().Contains(LogType::Warning, "File Not Found: " + path));
    EXPECT_FALSE(Files::DirectoryExists(Files::Combine(dataDir(), "2.0")));  // loading makes no folder
}

TEST_F(DiskStorageTest, AFolderInTheWayIsRaisedToTheCaller) {
    // A file where the version folder should be: the folder cannot be made.
    ASSERT_TRUE(Files::WriteAllTextAtomic(Files::Combine(dataDir(), "3.0"), "not a folder"));
    // A failed save throws, while loading a missing file returns empty text, so code that saves
    // has to expect an exception.
    EXPECT_THROW(DiskStorage::SaveToPersistantStorage("x", "Grid.json", "3.0"), std::runtime_error);
}

}  // namespace
}  // namespace wbn

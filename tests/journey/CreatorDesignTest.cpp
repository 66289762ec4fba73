// The creator's design panel: picking and clearing traits, the preview, the name, the one die and the refusal dialog.
#include <nlohmann/json.hpp>

#include "core/content/GameStringKeys.h"
#include "core/content/Names.h"
#include "core/save/UserData.h"
#include "shell/DialogBoxController.h"
#include "tests/journey/CreatorFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::CreatorTest;

namespace {

using A = WumbelinAttributes;

// Drives the design panel through its trait cards, name button, die and cannot-create button, and
// checks that the creation, the preview, the sounds and the log agree. Whether the creation may be
// made decides if the arrow can be pressed or the cannot-create button is shown. Tests that need a
// neighbour on the grid make a Wumbelin first and wait until it stands there. The creation keeps
// that look, so a trait must change before it can be made again. The refusal cases run one test
// body over a table of reasons.
TEST_F(CreatorTest, TappingTheFourPickersDesignsAWumbelinThatMayBeMade) {
    StartWithNewPlayer();
    ClearSounds();
    Design(1, 3, 4, 2);
    const Wumbelin& c = creator().creation();
    EXPECT_EQ((std::vector<int>{c.hair(), c.eyes(), c.nose(), c.feet()}), (std::vector<int>{1, 3, 4, 2}));
    EXPECT_EQ(c.id(), -1);
    for (A a : {A::HAIR, A::EYES, A::NOSE, A::FEET}) EXPECT_EQ(Row(a)->CurrentSelection(), c.GetTraitValue(a));
    for (const Ref<Image>& part : {creator()._hair, creator()._eyes, creator()._nose, creator()._feet})
        EXPECT_TRUE(Shown(part.get()));
    // The sprite file numbers traits from zero, as the cards do, so feet 2 is feet/2_front; the
    // log records below number them from one.
    EXPECT_EQ(creator()._feet->sprite ? creator()._feet->sprite->file.find("feet/2_front") != std::string::npos : false,
              true);
    EXPECT_EQ(creator()._name->text, dm().names->GetNameByIndex(c.name_id()));
    EXPECT_FALSE(creator()._name->text.empty());
    EXPECT_TRUE(Pressable(creator()._nameButton.get()));
    EXPECT_TRUE(Pressable(creator()._arrowButton.get()));
    EXPECT_FALSE(Shown(creator()._cannotCreateButton.get()));
    EXPECT_EQ(std::count(Sounds().begin(), Sounds().end(), "audio/sfx/ROCbutton1"), 4);

    const auto picks = Records(WBNLogEventType::SELECT_WUMBELIN_ATTRIBUTE);
    ASSERT_EQ(picks.size(), 4u);
    EXPECT_EQ(picks[0]["attributeType"], "Hair");
    EXPECT_EQ(picks[0]["attributeValue"], "2");
    // An object ID holds hair, eyes, nose and feet in that order, as index plus one, with 0 for a
    // trait not chosen. Picks 1, 3, 4, 2 lead from 0000 to 2450 before the feet are tapped, and
    // then to 2453.
    EXPECT_EQ(picks[0]["previousObjectID"], "0000");
    EXPECT_EQ(picks[3]["attributeType"], "Feet");
    EXPECT_EQ(picks[3]["previousObjectID"], "2450");
    EXPECT_EQ(picks[3]["objectID"], "2453");
    EXPECT_EQ(picks[3]["instanceID"], "1");
    EXPECT_EQ(picks[3]["location"], "173");
}

// A tap on a chosen card switches it off and sets the trait to -1. The creation is then
// incomplete, so it loses its shown name and the arrow gives way to the cannot-create button. In
// the log, the cleared nose becomes the 0 in 2403.
TEST_F(CreatorTest, TappingTheChosenCardAgainClearsThatAttribute) {
    StartWithNewPlayer();
    Design(1, 3, 4, 2);
    ClearSounds();
    TapTrait(A::NOSE, 4);
    EXPECT_EQ(creator().creation().nose(), -1);
    EXPECT_EQ(Row(A::NOSE)->CurrentSelection(), -1);
    for (const Ref<Toggle>& t : Row(A::NOSE)->toggles()) EXPECT_FALSE(t->isOn());
    EXPECT_FALSE(Shown(creator()._nose.get()));
    EXPECT_FALSE(Shown(creator()._noseBehind.get()));
    EXPECT_TRUE(creator()._name->text.empty());
    EXPECT_FALSE(Pressable(creator()._nameButton.get()));
    EXPECT_FALSE(Pressable(creator()._arrowButton.get()));
    EXPECT_TRUE(Shown(creator()._cannotCreateButton.get()));
    EXPECT_TRUE(Heard("audio/sfx/SNRUNS"));
    const auto r = LastRecord(WBNLogEventType::SELECT_WUMBELIN_ATTRIBUTE);
    EXPECT_EQ(r["attributeType"], "Nose");
    EXPECT_EQ(r["attributeValue"], "0");
    EXPECT_EQ(r["objectID"], "2403");
}

// With wheels the hair and the feet rest at the same height, so one reading serves as the base for
// both. The propeller must lift the hair and the body by the same amount and leave the feet where
// they were.
TEST_F(CreatorTest, FeetThatLiftTheBodyRaiseThePreviewsOtherParts) {
    StartWithNewPlayer();
    Design(0, 0, 0, 0);  // wheels: no lift
    const float flat = creator()._hair->transform()->localPosition.y;
    TapTrait(A::FEET, 1);  // the propeller hovers
    const float raised = creator()._hair->transform()->localPosition.y;
    EXPECT_GT(raised, flat);
    EXPECT_EQ(creator()._body->transform()->localPosition.y, raised);
    EXPECT_EQ(creator()._feet->transform()->localPosition.y, flat);
}

TEST_F(CreatorTest, TheNameButtonDrawsANameThatNoWumbelinOnTheGridHas) {
    StartWithNewPlayer();
    Design(1, 1, 1, 1);
    MakeAndSettle();
    const int onGrid = GridCreatures().front()->Data()->name_id();
    // The made Wumbelin has the creation's look, which blocks the name button; new hair makes the
    // creation unique and gives it a name to redraw.
    TapTrait(A::HAIR, 2);
    // Every name is taken but the grid's and one other.
    Names& names = *dm().names;
    int free = -1;
    for (int i = 0; i < names.Count(); ++i) {
        // The first index that is neither the grid's name nor the creation's present one stays
        // free. The present name is marked taken, so the first click has to move away from it. The
        // grid's name is left unmarked here, so it has to be avoided for standing on the grid.
        if (i != onGrid && free < 0 && i != creator().creation().name_id()) {
            free = i;
            continue;
        }
        if (i != onGrid) names.SetAsTaken(i, true);
    }
    for (int i = 0; i < 5; ++i) {
        Click(creator()._nameButton.get());
        EXPECT_EQ(creator().creation().name_id(), free);
    }
    EXPECT_EQ(creator()._name->text, names.GetNameByIndex(free));
}

// The seed makes the rolls repeatable. Two registered Wumbelins use up a look, so after the loop
// just three are left, and the grid's own, 2*125 + 2*25 + 2*5 + 2 = 312, must be refused as a
// twin. That leaves 100 (eyes 4, the rest 0) and 500 (hair 4, the rest 0).
TEST_F(CreatorTest, TheOneDieRollsALookThatIsNeitherOnTheGridNorUsedUp) {
    Random::InitState(7);
    StartWithNewPlayer();
    Design(2, 2, 2, 2);
    MakeAndSettle();
    // Every look has two Wumbelins already, but three: the grid's and two others.
    const int onGrid = Wumbelin::EncodeAppearance(*GridCreatures().front()->Data());
    const std::vector<int> free{onGrid, 100, 500};
    for (int code = 0; code < Wumbelin::APPEARANCE_COUNT; ++code) {
        if (std::find(free.begin(), free.end(), code) != free.end()) continue;
        for (int k = 0; k < 2; ++k) player().createdWumbelins.AddNewWumbelin(std::make_shared<Wumbelin>(Wumbelin::DecodeAppearance(code)));
    }
    for (int roll = 0; roll < 12; ++roll) {
        // Cleared before the click, so that this roll has to make its own dice sound.
        ClearSounds();
        Click(WorldCentre(PanelWidget("One Die")));
        const int code = Wumbelin::EncodeAppearance(creator().creation());
        EXPECT_TRUE(code == 100 || code == 500) << code;
        for (A a : {A::HAIR, A::EYES, A::NOSE, A::FEET})
            EXPECT_EQ(Row(a)->CurrentSelection(), creator().creation().GetTraitValue(a));
        EXPECT_NE(creator().creation().name_id(), GridCreatures().front()->Data()->name_id());
        EXPECT_TRUE(Heard("audio/sfx/SNRDICE"));
    }
    const auto r = LastRecord(WBNLogEventType::ROLL_DICE_ONE_WUMBELIN);
    EXPECT_EQ(r["objectID"], creator().creation().ToTraceHavenString());
    EXPECT_EQ(r["instanceID"], "1");
    EXPECT_EQ(r["location"], "173");
    EXPECT_TRUE(r.contains("previousObjectID"));
    EXPECT_TRUE(Pressable(creator()._arrowButton.get()));
}

struct RefusalCase {
    const char* name;
    bool twinOnGrid;          // the same look already stands on the grid
    bool twoMadeBefore;       // two registered Wumbelins have the look
    bool complete;
    const char* message;      // none: no dialog, no record
    int eventCode;
};

class CreatorRefusalTest : public CreatorTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CreatorRefusalTest, TheCannotCreateButtonSaysWhyAWumbelinCannotBeMade) {
    const RefusalCase& p = GetParam();
    StartWithNewPlayer();
    // The look as a base-five number with hair as the highest digit: 125 + 50 + 15 + 4 = 194, the
    // same as Design(1, 2, 3, 4).
    const int code = 1 * 125 + 2 * 25 + 3 * 5 + 4;
    if (p.twoMadeBefore)
        for (int k = 0; k < 2; ++k) player().createdWumbelins.AddNewWumbelin(std::make_shared<Wumbelin>(Wumbelin::DecodeAppearance(code)));
    Design(1, 2, 3, 4);
    if (p.twinOnGrid) {
        MakeAndSettle();
        ASSERT_EQ(Wumbelin::EncodeAppearance(creator().creation()), code);
    }
    // Eyes 2 is already chosen, so this tap clears it and leaves the look unfinished.
    if (!p.complete) TapTrait(A::EYES, 2);
    ASSERT_TRUE(Shown(creator()._cannotCreateButton.get()));
    EXPECT_FALSE(Pressable(creator()._arrowButton.get()));
    // Records from designing and making are dropped, so what is found below comes from the click
    // on the button.
    logs().Clear();
    Click(creator()._cannotCreateButton.get());
    DialogBoxController* dialog = creator().creatorDialog();
    if (!p.message) {
        EXPECT_EQ(dialog, nullptr);
        EXPECT_TRUE(Records(WBNLogEventType::REJECTED_NOT_UNIQUE).empty());
        EXPECT_TRUE(Records(WBNLogEventType::REJECTED_TOO_MANY).empty());
        return;
    }
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->_messageText->text, dm().GetGameString(p.message));
    // The dialog stops game time while it is open; its button event must close it and set time
    // running again.
    EXPECT_EQ(Time::timeScale, 0);
    const auto r = LastRecord(static_cast<WBNLogEventType>(p.eventCode));
    EXPECT_EQ(r["objectID"], creator().creation().ToTraceHavenString());
    dialog->dialogBoxButtonEvent.Raise(0);
    RunFrames(1);
    EXPECT_EQ(creator().creatorDialog(), nullptr);
    EXPECT_EQ(Time::timeScale, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, CreatorRefusalTest,
    ::testing::Values(
        RefusalCase{"twinOnTheGrid", true, false, true, GameStringKeys::Creator_Unique_Party, 155},
        RefusalCase{"twoMadeAlready", false, true, true, GameStringKeys::Creator_No_More_Than_Two, 156},
        RefusalCase{"notFinished", false, false, false, nullptr, 0}),
    wbn::testing::CaseName());

// The limit is lowered before the player is made, so the creator starts with room for one.
// Changing the hair to 4 gives a look that differs from the grid's, which leaves the full group as
// the reason for the refusal. The button is shown, but a click on it stays silent.
TEST_F(CreatorTest, AUniqueWumbelinRefusedOnlyBecauseTheGroupIsFullOpensNoDialog) {
    StartGame();
    dm().MAX_WUMBELINS = 1;
    CreatePlayer();
    Design(0, 1, 2, 3);
    MakeAndSettle();
    TapTrait(A::HAIR, 4);
    ASSERT_TRUE(Shown(creator()._cannotCreateButton.get()));
    Click(creator()._cannotCreateButton.get());
    EXPECT_EQ(creator().creatorDialog(), nullptr);
    EXPECT_TRUE(Records(WBNLogEventType::REJECTED_NOT_UNIQUE).empty());
}

}  // namespace

// Dovav Ozav's trolls: their clips carry every label their tables name, the intro and punch
// sequences, wish and given entrees, pizza hand-outs and what a pizza prop shows, depth events and
// spoken captions.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actors/EventSequence_PlayMovieClipRange.h"
#include "core/save/UserData.h"
#include "platform/clips/ClipAsset.h"
#include "platform/audio/AudioClip.h"
#include "platform/clips/ClipAudioOutput.h"
#include "platform/clips/ClipPlayer.h"
#include "platform/clips/ClipSoundManager.h"
#include "platform/draw/Drawing.h"
#include "platform/object/Resources.h"
#include "puzzles/dovav_ozav/DovavOzavEntreeView.h"
#include "tests/puzzles/DovavOzavFixture.h"
#include "tests/support/RecordingAudioDevice.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::DovavOzavTest;
using wbn::testing::Entree;

namespace {

// The lists are not copied. The pointers lead to what the troll's accessors refer to, so keep the
// troll alive while the result is in use. A table left out here is not checked against the clips.
std::vector<const Labels*> Tables(const DovavOzavTroll& t) {
    return {&t.Accepts(), &t.Eats(),    &t.Rejects(), &t.Toppings(),      &t.JumpDown(), &t.Intros(),
            &t.Repeats(), &t.Throws(),  &t.ReturnToRocks(), &t.Punch1(), &t.Punch2()};
}

// The troll's name is also the name of its clip, and with "Pizza" added that of its pizza's clip.
// The factory is a plain function pointer, which a lambda converts to only if it captures nothing.
struct ClipCase {
    std::string troll;
    std::unique_ptr<DovavOzavTroll> (*make)();
};

class DovavOzavTrollClips : public DovavOzavTest, public ::testing::WithParamInterface<ClipCase> {};

// A missing label would hold the puzzle's queue for ever: the troll, and its pizza for the labels it
// plays too, must have every one with its end.
TEST_P(DovavOzavTrollClips, EveryLabelOfTheTablesIsInTheTrollsClipAndThePizzasOwn) {
    // The troll is built directly, without a game object or a scene, since only its label tables
    // are read.
    const auto troll = GetParam().make();
    const auto clip = ClipLibrary::Load("clips/DovavOzav/" + GetParam().troll);
    const auto pizza = ClipLibrary::Load("clips/DovavOzav/" + GetParam().troll + "Pizza");
    ASSERT_TRUE(clip && pizza);
    for (const Labels* table : Tables(*troll)) {
        EXPECT_FALSE(table->empty());
        for (const std::string& label : *table) {
            // The test asks for more than 1, not just for a label that is found, so no animation
            // may begin on the clip's first frame.
            EXPECT_GT(clip->root->FrameOfLabel(label), 1) << label;
            // The end must lie strictly after the start, which makes every range at least two
            // frames long.
            EXPECT_GT(clip->root->FrameOfLabel(label + "_end"), clip->root->FrameOfLabel(label)) << label;
        }
    }
    // The pizza's clip needs only the labels of these three tables, and here just their ends are
    // looked up.
    for (const Labels* table : {&troll->ReturnToRocks(), &troll->Throws(), &troll->Eats()})
        for (const std::string& label : *table) EXPECT_GT(pizza->root->FrameOfLabel(label + "_end"), 0) << label;
    // This label is in none of the troll's tables, so the loops above would not notice if it were
    // gone.
    EXPECT_GT(pizza->root->FrameOfLabel("pizzaZeroPosition_end"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Trolls, DovavOzavTrollClips,
    ::testing::Values(ClipCase{"Rezu", [] { return std::unique_ptr<DovavOzavTroll>(new DovavOzavTrollRezu()); }},
                      ClipCase{"Zudoz", [] { return std::unique_ptr<DovavOzavTroll>(new DovavOzavTrollZudoz()); }},
                      ClipCase{"Vuzove", [] { return std::unique_ptr<DovavOzavTroll>(new DovavOzavTrollVuzove()); }}),
    [](const auto& info) { return info.param.troll; });

// The clip labels of a sequencer's steps that play one, in order.
std::vector<std::string> ClipLabels(EventSequencer* seq) {
    // The steps are child objects of the sequencer, in the order they run. Children without the
    // clip step component are passed over, so a label started in another way does not show up in
    // the result.
    std::vector<std::string> out;
    for (Transform* child : seq->transform()->children())
        if (auto* step = child->gameObject()->GetComponent<EventSequence_PlayMovieClipRange>())
            out.push_back(step->startFrameName);
    return out;
}

TEST_F(DovavOzavTest, OnlyTheLastTrollSpeaksItsIntroAndRezuSpeaksAllOfHis) {
    // Trolls 0, 1 and 2 are all asked for their intro below, so the level must have all three.
    StartAt(2, 5u);
    auto labels = [this](int i, bool last) {
        EventSequencer* seq = troll(i).GetIntroSequence(last);
        auto out = ClipLabels(seq);
        // The sequence is only read and never started, so it is destroyed by hand once its labels
        // are copied out.
        seq->DestroySequencer();
        return out;
    };
    EXPECT_EQ(labels(0, true), (std::vector<std::string>{"intro", "grunt", "make_me_a_pizza"}));
    EXPECT_EQ(labels(0, false), (std::vector<std::string>{"intro"}));
    EXPECT_EQ(labels(1, false), (std::vector<std::string>{"open"}));
    std::set<std::string> vuzove;
    // The second label is drawn at random. If the four were equally likely, sixty draws would miss
    // one of them about once in eight million runs.
    for (int draw = 0; draw < 60; ++draw) {
        const auto v = labels(2, true);
        ASSERT_EQ(v.size(), 2u);
        // The jump is fixed and comes before the drawn line, so Vuzove is down before he speaks.
        EXPECT_EQ(v[0], "jump_down");
        vuzove.insert(v[1]);
    }
    EXPECT_EQ(vuzove, (std::set<std::string>{"intro1", "intro2", "intro3", "intro4"}));
}

TEST_F(DovavOzavTest, APunchPlaysItsFirstLabelThenTheSecondWithTheCreaturesPunch) {
    StartAt(0, 5u);
    int punched = 0;
    EventSequencer* seq = troll(0).GetPunchSequence([&] { ++punched; });
    // Only punch1 is a clip step of the sequence. The second label is started by some other step,
    // which is why the frame the clip ends on is checked below.
    EXPECT_EQ(ClipLabels(seq), (std::vector<std::string>{"punch1"}));
    seq->StartQueue();
    ASSERT_TRUE(RunUntil([&] { return !seq->IsRunning(); }, 300));
    EXPECT_EQ(punched, 1);
    // Standing on the last frame of punch2 shows that the second label played to its end before
    // the sequence stopped running.
    EXPECT_EQ(troll(0).Clip()->currentFrame(), troll(0).GetIndexOfFrameName("punch2_end"));
}

TEST_F(DovavOzavTest, ATrollSetInactiveAndActiveAgainStartsWithAnEmptyWish) {
    StartAt(0, 5u);
    DovavOzavTroll& rezu = troll(0);
    rezu.GiveEntree(Entree(PEPPER, 0));
    // The troll is already active, so this call must not count as a new start and clear what was
    // given.
    rezu.Active(true);
    EXPECT_GT(rezu.GetTotalToppingCount(), 0);  // active twice keeps the wish
    EXPECT_TRUE(rezu.IsThisEntreeRepeat(Entree(PEPPER, 0)));
    // The preferred entree is gone as soon as the troll goes inactive. The topping count and the
    // memory of given entrees are checked after it is active again.
    rezu.Active(false);
    EXPECT_FALSE(rezu.PreferedEntree());
    rezu.Active(true);
    EXPECT_EQ(rezu.GetTotalToppingCount(), 0);
    EXPECT_FALSE(rezu.IsThisEntreeRepeat(Entree(PEPPER, 0)));
}

TEST_F(DovavOzavTest, ARepeatIsTheSameBitsWhateverTheCounts) {
    StartAt(0, 5u);
    DovavOzavTroll& rezu = troll(0);
    // Before anything was given nothing is a repeat, not even an entree with no toppings, whose
    // bits are all zero.
    EXPECT_FALSE(rezu.IsThisEntreeRepeat(Entree(0, 0)));
    rezu.GiveEntree(Entree(PEPPER | CHEESE, 0));
    // This entree comes from a different factory but has the same topping bits, and the bits alone
    // decide.
    EXPECT_TRUE(rezu.IsThisEntreeRepeat(DovavOzavEntree::WithFlags(PEPPER | CHEESE, 0)));
    // Sharing one topping is not enough: pepper alone does not repeat pepper with cheese.
    EXPECT_FALSE(rezu.IsThisEntreeRepeat(Entree(PEPPER, 0)));
}

struct PropCase {
    int level;
    // Whether the level's pizza shows an ice cream base besides the pizza base.
    bool iceCream;
};

class DovavOzavTrollPizzas : public DovavOzavTest, public ::testing::WithParamInterface<PropCase> {};

TEST_P(DovavOzavTrollPizzas, AHandedOutPizzaKeepsShowingItsEntreeAndAFreshOneTakesItsPlace) {
    StartAt(GetParam().level, 5u);
    DovavOzavTroll& rezu = troll(0);
    // Each call hands out a prop and leaves another in customEntree for the next call. The
    // mushroom pizza is asked for so that a prop shared between the two would show the wrong
    // toppings on the first.
    DovavOzavTrollPizza* first = rezu.GetCustomEntree(Entree(PEPPER | CHEESE, 0));
    DovavOzavTrollPizza* second = rezu.GetCustomEntree(Entree(MUSHROOM, 0));
    ASSERT_TRUE(first && second && rezu.customEntree);
    EXPECT_NE(first, second);
    // What was just handed out is no longer the troll's customEntree, so a later change to
    // customEntree cannot reach a pizza that is already carried.
    EXPECT_NE(rezu.customEntree.get(), second);
    // The replacement waits at the same x as the first pizza, which nothing here has moved.
    EXPECT_EQ(rezu.customEntree->transform()->position().x, first->transform()->position().x);
    MovieClip* container = first->Clip()->GetChildByName(DovavOzavEntreeViewSWF::kContainer);
    std::set<std::string> shown;
    for (MovieClip* child : container->children()) shown.insert(child->name());
    // The container has one child for the base and one for each topping. An extra child fails as
    // surely as a missing one, since whole sets are compared.
    std::set<std::string> want = {"pizza_base_mc", "peppers_mc", "cheese_mc"};
    if (GetParam().iceCream) want.insert("icecream_base_mc");
    EXPECT_EQ(shown, want);
    // Eight digits with two ones, one for each topping given.
    EXPECT_EQ(first->entreeDefinition->ToTraceHavenString(), "01001000");
    // The view may be refreshed on any frame, so the number of children must hold after some have
    // run: three on level 0, four on level 1.
    RunFrames(3);  // the prop keeps its own entree on every frame
    EXPECT_EQ(first->Clip()->GetChildByName(DovavOzavEntreeViewSWF::kContainer)->children().size(), want.size());
}

INSTANTIATE_TEST_SUITE_P(Levels, DovavOzavTrollPizzas,
                         ::testing::Values(PropCase{0, false}, PropCase{1, true}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(DovavOzavTest, ATrollThatHasAcceptedKeepsShowingItsOwnPizza) {
    StartAt(0, 5u);
    DovavOzavTroll& rezu = troll(0);
    rezu.carriedPizza = rezu.GetCustomEntree(Entree(PEPPER, 0));
    // With this flag set, SetCustomEntree leaves the carried pizza's entree as it is, and it stays
    // pepper.
    rezu.hasCorrectPizza = true;
    rezu.SetCustomEntree(Entree(CHEESE, 0));
    EXPECT_EQ(rezu.carriedPizza->entreeDefinition->pizzaToppingsFlags, PEPPER);
    // The same call goes through once the flag is cleared, so it was the flag that held the entree
    // back and not the cheese.
    rezu.hasCorrectPizza = false;
    rezu.SetCustomEntree(Entree(CHEESE, 0));
    EXPECT_EQ(rezu.carriedPizza->entreeDefinition->pizzaToppingsFlags, CHEESE);
}

// The troll's expected layer and order after one clip event. A pizza layer that is not empty also
// means that the pizza is drawn one order above the troll.
struct DepthCase {
    std::string event;
    int troll;
    std::string layer;
    int offset;             // from the troll's base order
    std::string pizzaLayer;  // "" when the carried pizza stays
};

class DovavOzavTrollDepth : public DovavOzavTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(DovavOzavTrollDepth, AClipEventMovesTheTrollAndItsCarriedPizzaInDepth) {
    const DepthCase& c = GetParam();
    StartAt(2, 5u);
    DovavOzavTroll& t = troll(c.troll);
    DovavOzavTrollPizza* pizza = t.GetCustomEntree(Entree(PEPPER, 0));
    pizza->_sortingLayerName = "Foreground";
    // 500 marks a pizza no event has touched. In the MoveBehindRockPizzas case the layer is
    // Foreground before and after, so only the order shows that the pizza was moved.
    pizza->_orderInLayer = 500;
    // The two fields reach the renderer only through this call.
    pizza->UpdateLayerSorting();
    t.carriedPizza = pizza;
    // The event is raised directly, so the case does not depend on which animation carries it.
    t.Clip()->DispatchEvent(c.event);
    auto* renderer = t.GetComponent<Renderer>();
    EXPECT_EQ(renderer->sortingLayerName, c.layer);
    EXPECT_EQ(renderer->sortingOrder, t._baseSortingOrderInLayer + c.offset);
    auto* pizzaRenderer = pizza->GetComponent<Renderer>();
    if (c.pizzaLayer.empty()) {
        EXPECT_EQ(pizzaRenderer->sortingOrder, 500);
    } else {
        EXPECT_EQ(pizzaRenderer->sortingLayerName, c.pizzaLayer);
        // With an offset of -16 the troll is at base - 16 and the pizza at base - 15.
        EXPECT_EQ(pizzaRenderer->sortingOrder, renderer->sortingOrder + 1);
    }
}

// The first three events take the carried pizza along. The last one moves only Vuzove, to 101
// above his base, and his pizza keeps the layer and order it had.
INSTANTIATE_TEST_SUITE_P(Events, DovavOzavTrollDepth, ::testing::Values(
    DepthCase{"MoveBehindRockPizzas", 0, "Midground", -16, "Foreground"},
    DepthCase{"MoveBehindWumbelins", 1, "NPC", -16, "NPC"},
    DepthCase{"MoveBehindZudoz", 2, "NPC", 16, "NPC"},
    DepthCase{"MoveInFrontOfZudoz", 2, "NPC", 101, ""}),
    [](const auto& info) { return info.param.event; });

// Every greeting, ask for more, yes and refusal of every troll: in Spanish the Spanish voice plays,
// its caption is there in the player's language, and the clip lasts as long as the voice.
TEST_F(DovavOzavTest, EveryLineATrollSpeaksIsVoicedAndCaptionedInBothLanguages) {
    StartAt(2, 5u);
    // The recording device must be in place before the sound manager gets its new output, so that
    // the voices end up in the list read below.
    wbn::testing::ScopedRecordingDevice device;
    ClipSoundManager::Instance().SetOutput(ClipAudioOutput());
    dm().SetCaptions(true);
    int spoken = 0;
    for (int t = 0; t < 3; ++t) {
        DovavOzavTroll& troll = this->troll(t);
        const auto definition = ClipLibrary::Load("clips/DovavOzav/" + troll.gameObject()->name);
        ASSERT_TRUE(definition);
        std::string line;
        // The listener writes into a local of this pass through the trolls, so it has to be
        // removed before the pass ends.
        const auto token = troll.onSpokenTextStart.Add([&line](const std::string& label) { line = label; });
        for (const Labels* table : {&troll.Intros(), &troll.Toppings(), &troll.Accepts(), &troll.Rejects()}) {
            for (const std::string& label : *table) {
                SCOPED_TRACE(troll.gameObject()->name + " " + label);
                for (Language language : {Language::ENGLISH, Language::SPANISH}) {
                    // The language must be set before the clip plays, since the voice and the
                    // caption are both picked by it.
                    dm().CurrentUserData()->language = language;
                    // Without this the label of the previous run would end the wait at once, and
                    // the check would look at the wrong voice.
                    line.clear();
                    troll.GoToAndPlay(label, label + "_end", false);
                    ASSERT_TRUE(RunUntil([&] { return !line.empty(); }, 30)) << "says nothing";
                    // The line comes from the clip's own event, not from the animation's label.
                    // Its key names both the caption and the voice file.
                    const std::string name = MainController::CaptionKey(line);
                    // Only Spanish has a folder of its own, es/. The English voices lie directly
                    // in the audio folder.
                    const std::string voice = "swf/DovavOzav/audio/" +
                                              std::string(language == Language::SPANISH ? "es/" : "") + name;
                    ASSERT_FALSE(device->voices().empty());
                    // The last voice in the list is the one started most recently, which is this
                    // line's.
                    EXPECT_EQ(device->voices().back().clip, voice);
                    EXPECT_FALSE(dm().GetCaptionString(name).empty()) << name;
                    auto file = Resources::FindFile(voice, {".ogg"});
                    ASSERT_TRUE(file) << voice;
                    const double length = AudioClip::ReadFileInfo(*file)->length;
                    // The count starts where the line is spoken, not where the animation begins,
                    // because the voice has only the frames after that point.
                    const int from = definition->root->FrameOfLabel(line);
                    const int to = definition->root->FrameOfLabel(label + "_end");
                    // Both end frames count, hence the + 1. At 24 frames a second, a line starting
                    // on frame 10 of a clip ending on 57 has 48 frames, or 2 seconds, and its
                    // voice may be no longer.
                    EXPECT_GE((to - from + 1) / definition->root->frameRate, length) << "the clip ends before " << voice;
                    troll.GoToAndStop(label + "_end");
                    troll.GetComponent<ClipPlayer>()->StopSounds();  // a clip plays four sounds at most
                }
                // A label is counted once, not once for each language.
                ++spoken;
            }
        }
        troll.onSpokenTextStart.Remove(token);
    }
    // 45 labels in all. The fixed sum keeps the test from passing on tables that have lost some of
    // their lines.
    EXPECT_EQ(spoken, 14 + 13 + 18);
}

// Depth follows the clips: a troll that puts a pizza down on its rock is behind the pizzas lying
// there until it eats; Vuzove jumps down in front of Zudoz and lands behind him.
TEST_F(DovavOzavTest, TrollClipsMoveTheTrollsInDepthWhereTheyReachTheirRockEatAndLand) {
    StartAt(2, 5u);
    auto renderer = [this](int t) { return troll(t).GetComponent<Renderer>(); };
    // Plays one label to its end and tells whether it got there, so the caller can stop at an
    // animation that never finishes.
    auto play = [this](int t, const std::string& label) {
        bool ended = false;
        troll(t).GoToAndPlay(label, label + "_end", false, [&ended] { ended = true; });
        return RunUntil([&] { return ended; }, 300);
    };
    for (int t = 0; t < 3; ++t) {
        SCOPED_TRACE(troll(t).gameObject()->name);
        const int base = troll(t)._baseSortingOrderInLayer;
        // Putting the pizza down comes first, so the troll is in the Midground layer when it eats
        // and the move back to NPC must come from the eating clip.
        ASSERT_TRUE(play(t, troll(t).ReturnToRocks().front()));
        EXPECT_EQ(renderer(t)->sortingLayerName, "Midground");
        EXPECT_EQ(renderer(t)->sortingOrder, base - 16);
        ASSERT_TRUE(play(t, troll(t).Eats().front()));
        EXPECT_EQ(renderer(t)->sortingLayerName, "NPC");
        // Eating changes only the layer; the order stays 16 below the base.
        EXPECT_EQ(renderer(t)->sortingOrder, base - 16);
    }
    DovavOzavTroll& vuzove = troll(2);
    // Zudoz has just eaten, so this is his base less 16, the order Vuzove is compared with both in
    // the air and on the ground.
    const int zudoz = renderer(1)->sortingOrder;
    bool landed = false;
    vuzove.GoToAndPlay("jump_down", "jump_down_end", false, [&landed] { landed = true; });
    // The jump must bring Vuzove to the front in its first frames, since by the landing he is
    // already to be behind.
    RunFrames(2);
    EXPECT_GT(renderer(2)->sortingOrder, zudoz) << "Vuzove jumps down behind Zudoz";
    ASSERT_TRUE(RunUntil([&] { return landed; }, 300));
    EXPECT_EQ(renderer(2)->sortingLayerName, "NPC");
    // Landing takes him from the jump's high order down to 16 above his own base, which is below
    // Zudoz's order.
    EXPECT_EQ(renderer(2)->sortingOrder, vuzove._baseSortingOrderInLayer + 16);
    EXPECT_LT(renderer(2)->sortingOrder, zudoz) << "Vuzove stays in front of Zudoz once down";
}

TEST_F(DovavOzavTest, ATrollsSpokenLineShowsItsCaption) {
    StartAt(0, 5u);
    dm().CurrentUserData()->captions = true;
    troll(0).GoToAndPlay("reject1", "reject1_end", false);
    ASSERT_TRUE(RunUntil([this] { return !shell().LastCaptionFilename().empty(); }, 60));
    // The caption belongs to the line spoken inside the clip, so its key need not look like the
    // animation's label, reject1.
    EXPECT_EQ(MainController::CaptionKey(shell().LastCaptionFilename()), "AR1BAD2");
    RunSeconds(3);  // the refusal's clip is over
    EXPECT_TRUE(shell().LastCaptionFilename().empty());
}

}  // namespace

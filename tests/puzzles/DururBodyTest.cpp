// DururController: its looks from a durur record, its lock-step animations, facing, sorting and walks, its
// template, and that every durur symbol has its part clip and every picture its clips show.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actors/EntityAnimationController.h"
#include "actors/WumbelinSymbolTable.h"
#include "platform/clips/ClipAsset.h"
#include "platform/clips/ClipPlayer.h"
#include "platform/object/Resources.h"
#include "puzzles/ravezu/DururController.h"
#include "support/TestSupport.h"
#include "tests/puzzles/RavezuPartsFixture.h"

using namespace wbn;
using namespace wbn::platform;

namespace {

using D = DururAnimations;
using Events = std::vector<std::string>;

class DururBodyTest : public wbn::testing::RavezuPartsTest {
protected:
    // Leaving a part out of this list would let it fall out of step without a test noticing.
    static std::vector<EntityAnimationController*> Parts(DururController* d) {
        return {d->BodyController(), d->FootFrontController(), d->FootBackController(),   d->NoseController(),
                d->EyesController(), d->HairController(),      d->NoseBehindController(), d->ShadowController()};
    }
    // Gives the picture of the first symbol the part shows. A part that shows nothing gives an
    // empty string, which fails the comparison with a readable message, where front() on an empty
    // list would be undefined.
    static std::string Shown(const Ref<ClipPlayer>& part) {
        auto shown = part->WorldSymbols();
        return shown.empty() ? std::string() : std::string(shown.front().picture);
    }
};

TEST_F(DururBodyTest, EachPartShowsThePictureOfItsTraitInTheThreeQuarterView) {
    // In the row {4, 1, 2, 3} all four traits differ, so a part that reads another part's trait
    // shows the wrong number. Hair, eyes and feet each run through all their values from 0 to 4.
    struct Case {
        int hair, eyes, nose, feet;
    } cases[] = {{0, 0, 0, 0}, {4, 1, 2, 3}, {2, 4, 4, 1}, {1, 3, 0, 2}, {3, 2, 1, 4}};
    for (const Case& c : cases) {
        DururController* d = MakeDurur(c.hair, c.eyes, c.nose, c.feet);
        ASSERT_NE(d, nullptr);
        RunFrames(1);
        // The four trait numbers in a row, such as 4123 for the second case, tell which durur
        // failed.
        const std::string at =
            std::to_string(c.hair) + std::to_string(c.eyes) + std::to_string(c.nose) + std::to_string(c.feet);
        const std::string art = "art/Ravezu/Durur/";
        // Hair 4 is expected as art/Ravezu/Durur/hair/4_34front.
        EXPECT_EQ(Shown(d->_hair), art + "hair/" + std::to_string(c.hair) + "_34front") << at;
        EXPECT_EQ(Shown(d->_eyes), art + "eyes/" + std::to_string(c.eyes) + "_34front") << at;
        EXPECT_EQ(Shown(d->_nose), art + "nose/" + std::to_string(c.nose) + "_34front") << at;
        // The part behind the nose follows the nose trait, and both feet share the one feet trait,
        // so those pictures change in pairs.
        EXPECT_EQ(Shown(d->_noseBehind), art + "nose_behind/" + std::to_string(c.nose) + "_34front") << at;
        EXPECT_EQ(Shown(d->_foot_front), art + "foot_front/" + std::to_string(c.feet) + "_34front") << at;
        EXPECT_EQ(Shown(d->_foot_back), art + "foot_back/" + std::to_string(c.feet) + "_34front") << at;
        // The body and the shadow depend on no trait and have number 0 for every durur. The body's
        // pictures lie in the folder called head.
        EXPECT_EQ(Shown(d->_body), art + "head/0_34front") << at;
        EXPECT_EQ(Shown(d->_shadow), art + "shadow/0_ground") << at;
        EXPECT_EQ(d->Data(), nullptr) << "the body's generic creature record stays empty";
        Destroy(d->gameObject());
        RunFrames(1);
    }
}

TEST_F(DururBodyTest, EverySymbolHasItsPartClipAndEveryPictureItsClipShowsIsDrawn) {
    auto table = Resources::Load<WumbelinSymbolTable>(DururController::kSymbolTable);
    ASSERT_TRUE(table);
    const std::filesystem::path assets = Resources::Root();
    // The first three traits take the same value t and the fourth takes f, which makes 25 dururs
    // where all combinations would be 625. That is enough as long as each part's symbol depends on
    // a single trait.
    for (int f = 0; f < 5; ++f)
        for (int t = 0; t < 5; ++t) {
            Durur d;
            for (int a = 0; a < 4; ++a) d.SetTraitByInt(a, a == 3 ? f : t);
            // These are the part names PartSymbol takes. A new part has to be added here to have
            // its clip and pictures checked.
            for (const char* part :
                 {"hair", "eyes", "nose", "nose_behind", "foot_front", "foot_back", "shadow", "body"}) {
                const std::string name = DururController::PartSymbol(d, part);
                const auto* symbol = table->Find(name);
                ASSERT_NE(symbol, nullptr) << name;
                auto clip = ClipLibrary::Load(symbol->clip);
                ASSERT_TRUE(clip && clip->root) << symbol->clip;
                // A clip's symbol names are the poses it can show. The same pose has its own
                // picture for each look, so the file is the symbol's prefix, the pose and .svg.
                for (const std::string& pose : clip->root->symbolNames)
                    EXPECT_TRUE(std::filesystem::exists(assets / (symbol->pictures + pose + ".svg")))
                        << name << " shows " << symbol->pictures + pose;
            }
        }
}

TEST_F(DururBodyTest, TheEightPartsPlayAnAnimationInLockStepFromItsLabel) {
    DururController* d = MakeDurur(1, 2, 3, 4);
    ASSERT_NE(d, nullptr);
    RunFrames(1);
    EXPECT_EQ(d->CurrentAnimation(), D::FRONT34);
    d->PlayAnimation(D::FRONT34, true);
    // -1 means that no range was started: asking for the animation the durur already has does
    // nothing.
    for (auto* p : Parts(d)) EXPECT_EQ(p->startFrame(), -1) << "a new durur already stands at FRONT34";
    for (D a : {D::JUMP, D::WALK_PROFILE, D::BACK_JUMP}) {
        d->PlayAnimation(a, false);
        // The start is read from the body alone and then expected of all eight parts, so the part
        // clips must have their labels on the same frames.
        const int start = d->BodyController()->GetIndexOfFrameName(d->Label(a));
        ASSERT_GT(start, 0) << d->Label(a);
        RunFrames(3);
        const int frame = d->BodyController()->Clip()->currentFrame();
        for (auto* p : Parts(d)) {
            EXPECT_EQ(p->startFrame(), start) << d->Label(a);
            EXPECT_EQ(p->Clip()->currentFrame(), frame) << "every part at the same frame";
        }
    }
    // A swap keeps the phase within the cycle.
    d->PlayAnimation(D::WALK_PROFILE, true);
    RunFrames(4);
    // The phase is the number of frames since the label. If WALK_PROFILE began on frame 40 and the
    // body stood on 44, it would be 4, and after a swap to a WALK_34 beginning on 70 the body
    // would have to stand on 74.
    const int phase = d->BodyController()->Clip()->currentFrame() -
                      d->BodyController()->GetIndexOfFrameName(d->Label(D::WALK_PROFILE));
    d->SwapAnimation(D::WALK_34, true);
    EXPECT_EQ(
        d->BodyController()->Clip()->currentFrame() - d->BodyController()->GetIndexOfFrameName(d->Label(D::WALK_34)),
        phase);
    // A single frame stops every part at a label and keeps the current animation.
    d->ShowSingleFrame(static_cast<WumbelinAnimations>(D::BACK_JUMP));
    for (auto* p : Parts(d)) EXPECT_EQ(p->Clip()->currentFrame(), p->GetIndexOfFrameName("back_jump"));
    // Showing a single frame is not an animation change, so the durur still names the walk it was
    // swapped to.
    EXPECT_EQ(d->CurrentAnimation(), D::WALK_34);
}

TEST_F(DururBodyTest, FacingAndSortingGoToAllPartsAndOnlyDefaultsAreRemembered) {
    DururController* d = MakeDurur(0, 0, 0, 0);
    ASSERT_NE(d, nullptr);
    // A scale other than 1 shows that turning changes only the sign of x and keeps the size.
    d->transform()->localScale = {0.8f, 0.8f, 1};
    d->SetOrientation(Orient::LEFT);
    EXPECT_FLOAT_EQ(d->transform()->localScale.x, -0.8f);
    d->SetOrientation(Orient::RIGHT);
    EXPECT_FLOAT_EQ(d->transform()->localScale.x, 0.8f);
    // The second argument tells whether the value is also remembered as the default. Here the
    // layer is not, the order 30 is not, and the order 7 is.
    d->SetSortingLayer("Midground", false);
    d->SetSortingOrder(30, false);
    d->SetSortingOrder(7, true);
    for (ClipPlayer* p : {d->_body.get(), d->_hair.get(), d->_shadow.get(), d->_foot_back.get()}) {
        EXPECT_EQ(p->sortingLayerName, "Midground");
        EXPECT_EQ(p->sortingOrder, 7);
    }
    // This moves the order away from 7 again, so that the return to the default has something to
    // undo.
    d->SetSortingOrder(30, false);
    d->ReturnToDefaultSortLayer();
    d->ReturnToDefaultSortOrder();
    // The layer goes back to Wumbelin, the default it had from the start, because Midground was
    // never remembered.
    EXPECT_EQ(d->_eyes->sortingLayerName, "Wumbelin");
    EXPECT_EQ(d->_eyes->sortingOrder, 7);
}

TEST_F(DururBodyTest, AWalkEndsInItsSlotWithItsEventsInOrderAndIgnoresASecondRequest) {
    DururController* d = MakeDurur(0, 0, 0, 0);
    ASSERT_NE(d, nullptr);
    RunFrames(1);
    Events events;
    // All three handlers write to one list, so the order between the two kinds of event can be
    // checked as well as their number.
    d->wumbelinWalking.Add([&](bool w) { events.push_back(w ? "walking" : "stopped"); });
    d->wumbelinTweenComplete.Add([&] { events.push_back("first"); });
    d->wumbelinTweenComplete.Add([&] { events.push_back("second"); });
    d->TweenAlongPath({{-300, -200, 0}}, 4, 0.5f);
    EXPECT_TRUE(d->Walking());
    // The walk begins in profile whatever its direction. The animation that fits the way down is
    // taken up in the first frames.
    EXPECT_EQ(d->CurrentAnimation(), D::WALK_PROFILE);
    d->TweenAlongPath({{500, 500, 0}}, 9, 0.5f);  // ignored: no tween, no events
    RunFrames(3);
    // The goal lies at x = -300, and a negative x scale means facing left.
    EXPECT_EQ(d->transform()->localScale.x < 0, true) << "it faces the way it walks";
    EXPECT_EQ(d->CurrentAnimation(), D::WALK_34) << "going down the screen";
    ASSERT_TRUE(RunUntil([&] { return !d->Walking(); }, 60));
    // The end of walking is announced before the completion handlers run, and these run in the
    // order they were added. A single "walking" shows that the second request raised nothing.
    EXPECT_EQ(events, (Events{"walking", "stopped", "first", "second"}));
    // The slot is that of the first request; the ignored one asked for 9.
    EXPECT_EQ(d->LastSlot(), 4);
    EXPECT_EQ(d->transform()->position(), Vector3(-300, -200, 0));
    EXPECT_EQ(d->CurrentAnimation(), D::FRONT34);
    // Stopping a walk drops its handlers and ends it silently.
    events.clear();
    d->TweenAlongPath({{0, 0, 0}}, 1, 1);
    d->StopTweening();
    // These frames give anything left of the stopped walk the time to report itself.
    RunFrames(40);
    EXPECT_EQ(events, (Events{"walking"}));
    EXPECT_FALSE(d->Walking());
}

TEST_F(DururBodyTest, AMissingTemplateGivesNoDururAndSaysSo) {
    // An empty registry takes the place of the filled one, so the durur's template cannot be
    // found.
    engine().templates() = TemplateRegistry();
    // The failure comes back as a null pointer, so code that makes a durur has to check the result
    // before using it.
    EXPECT_EQ(DururController::InstantiateNewController(nullptr), nullptr);
    EXPECT_TRUE(logs().Contains(LogType::Error, "The durur template"));
}

}  // namespace

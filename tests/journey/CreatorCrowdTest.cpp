// The creator's grid of sixteen: every creature's hair, eyes, nose and feet show, whatever the party
// looks like, and every place lies on the screen, clear of the HUD's buttons.
#include <memory>
#include <string>
#include <vector>

#include "support/CrowdCover.h"
#include "tests/journey/CreatorFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::CreatorTest;

namespace {

using wbn::testing::kMostCovered;
using wbn::testing::kMostOutside;
using wbn::testing::TallParty;

std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "\n  " + l;
    return out;
}

class CreatorCrowdTest : public CreatorTest {
protected:
    std::vector<std::string> Hidden() {
        const std::vector<WumbelinController*> party = GridCreatures();
        // Idles would close eyes and turn heads while the crowd is measured.
        for (WumbelinController* wc : party) wc->IdleAllowed(false);
        RunSeconds(2);
        // Nobody stands under the design panel either.
        wbn::testing::CrowdView view = wbn::testing::CurrentView();
        platform::Transform* panel = creator().transform()->Find("Design Panel/Panel");
        EXPECT_NE(panel, nullptr) << "no design panel";
        if (panel) wbn::testing::KeepOutOf(view, panel->gameObject());
        return wbn::testing::HiddenParts(party, wbn::testing::MeasureCrowd(party, view), kMostCovered, kMostOutside);
    }
};

TEST_F(CreatorCrowdTest, ARolledPartyOfSixteenShowsEveryTraitOnTheGrid) {
    Random::InitState(1);
    StartWithNewPlayer();
    RollPartyAndSettle();
    ASSERT_EQ(grid().CountFilledSlots(), 16);
    const auto hidden = Hidden();
    EXPECT_TRUE(hidden.empty()) << "the grid hides:" << Lines(hidden);
}

TEST_F(CreatorCrowdTest, TheTallestLooksStillShowEveryTraitOnTheGrid) {
    Random::InitState(1);
    StartWithNewPlayer();
    RollPartyAndSettle();
    const std::vector<WumbelinController*> party = GridCreatures();
    ASSERT_EQ(party.size(), 16u);
    const std::vector<int> looks = TallParty();
    for (size_t i = 0; i < party.size(); ++i)
        party[i]->InitWithData(std::make_shared<Wumbelin>(Wumbelin::DecodeAppearance(looks[i])), true);
    const auto hidden = Hidden();
    EXPECT_TRUE(hidden.empty()) << "the grid hides:" << Lines(hidden);
}

// The measure itself: a creature drawn over another hides it, one past the screen's edge is off the view.
TEST_F(CreatorCrowdTest, TheMeasureSeesACreatureHiddenBehindAnotherAndOneOffTheScreen) {
    Random::InitState(1);
    StartWithNewPlayer();
    RollPartyAndSettle();
    std::vector<WumbelinController*> party = GridCreatures();
    ASSERT_GE(party.size(), 2u);
    for (WumbelinController* wc : party) wc->IdleAllowed(false);
    // Two of one look, so that the one in front covers all of the other.
    std::vector<WumbelinController*> pair{party[0], party[1]};
    pair[1]->InitWithData(std::make_shared<Wumbelin>(*pair[0]->Data()), true);
    pair[0]->transform()->SetPosition({-300, 0, 0});
    pair[1]->transform()->SetPosition({300, 0, 0});
    RunSeconds(2);
    auto sights = wbn::testing::MeasureCrowd(pair, wbn::testing::CurrentView());
    ASSERT_GE(sights.size(), 8u);
    for (const auto& s : sights)
        EXPECT_EQ(s.covered, 0.0f) << wbn::testing::TraitPartName(s.part) << " " << s.coveredBy;

    pair[1]->transform()->SetPosition({-300, 0, 0});
    pair[0]->SetSortingOrder(0, false);
    pair[1]->SetSortingOrder(100, false);
    pair[0]->transform()->SetPosition({-1100, 0, 0});
    RunFrames(1);
    sights = wbn::testing::MeasureCrowd(pair, wbn::testing::CurrentView());
    for (const auto& s : sights) {
        if (s.creature == 0) {
            EXPECT_GT(s.outside, 0.5f) << wbn::testing::TraitPartName(s.part);
        }
    }

    pair[0]->transform()->SetPosition({-300, 0, 0});
    RunFrames(1);
    sights = wbn::testing::MeasureCrowd(pair, wbn::testing::CurrentView());
    for (const auto& s : sights) {
        if (s.creature == 0) {
            EXPECT_GT(s.covered, 0.9f) << wbn::testing::TraitPartName(s.part);
        }
        if (s.creature == 1) {
            EXPECT_EQ(s.covered, 0.0f) << wbn::testing::TraitPartName(s.part);
        }
    }
}

}  // namespace

#pragma once
// What the Ferryboat scene tests share: a journey party of known creatures
// ("friends" who all share their hair, "strangers" who share no trait with any
// friend), the running puzzle, drags as the creature's own pick-up and drop
// events deliver them, and waits for the captain's rides to end.
#include <algorithm>
#include <string>
#include <vector>

#include "actors/DestinationGroup.h"
#include "actors/DropTargetController.h"
#include "actors/WumbelinController.h"
#include "platform/object/Random.h"
#include "puzzles/ferryboat/BoatConfiguration.h"
#include "puzzles/ferryboat/BoatSpotMarker.h"
#include "puzzles/ferryboat/CaptainAnimationController.h"
#include "puzzles/ferryboat/FerryboatController.h"
#include "tests/puzzles/PuzzleFixture.h"

namespace wbn::testing {

class FerryboatTest : public PuzzleTest {
protected:
    static Wumbelin Make(int hair, int eyes, int nose, int feet) {
        return Wumbelin::DecodeAppearance(hair * 125 + eyes * 25 + nose * 5 + feet);
    }
    // Friends: hair 0, eyes 0 to 1, nose 0 to 1, feet 0 to 3 (sixteen of them, all alike in hair).
    static Wumbelin Friend(int i) { return Make(0, i % 2, (i / 2) % 2, (i / 4) % 4); }
    // Strangers: hair 1 to 4, eyes 2 to 4, nose and feet 4; none shares a trait with any friend.
    static Wumbelin Stranger(int i) { return Make(1 + i % 4, 2 + (i / 4) % 3, 4, 4); }

    // A party of friends first and strangers after, in party order.
    static std::vector<Wumbelin> Party(int friends, int strangers) {
        std::vector<Wumbelin> party;
        for (int i = 0; i < friends; ++i) party.push_back(Friend(i));
        for (int i = 0; i < strangers; ++i) party.push_back(Stranger(i));
        return party;
    }

    // Starts the journey with the party and waits until the party may be dragged.
    void Start(const std::vector<Wumbelin>& party, int level = 0) {
        StartJourney(Module::Ferryboat, level, party);
        ASSERT_TRUE(RunUntil([this] { return ferry().DraggingOn(); }, 900)) << logs().Dump();
    }

    FerryboatController& ferry() { return *dynamic_cast<FerryboatController*>(shell().ActiveModule()); }
    CaptainAnimationController& captain() { return *ferry()._captain; }
    WumbelinController* View(int partyIndex) { return ferry().Views()[static_cast<std::size_t>(partyIndex)].get(); }
    DestinationGroup& Intro() { return *ferry()._introDestinationGroup; }
    DestinationGroup& Dock() { return *ferry()._otherWumbelinsOnDock; }
    DestinationGroup& Seats() { return *ferry().Seats(); }
    DropTargetController* DockTarget() {
        platform::GameObject* dock = platform::GameObject::Find(FerryboatController::DOCK_TARGET_NAME);
        return dock ? dock->GetComponent<DropTargetController>() : nullptr;
    }
    std::string CaptainPlays() { return captain().PlayingLabel(); }

    void Pick(WumbelinController* wc) { wc->wumbelinPickedUp.Raise(wc); }
    void Drop(WumbelinController* wc, DropTargetController* target) { wc->wumbelinDropped.Raise(wc, target); }
    // Carries the creature onto a seat, as a drag does.
    void SitOn(WumbelinController* wc, int seat) {
        Pick(wc);
        wc->transform()->SetPosition(ferry().SeatMarker(seat)->transform()->position());
        Drop(wc, ferry().SeatTarget(seat));
    }
    // Lets the creature go at a point where no drop target takes it.
    void LetGoAt(WumbelinController* wc, platform::Vector3 at) {
        Pick(wc);
        wc->transform()->SetPosition(at);
        Drop(wc, nullptr);
    }

    bool RunUntilRejectionEnds(int maxFrames = 900) {
        return RunUntil([this] { return !ferry().RejectionInProgress(); }, maxFrames);
    }
    // Until his animation has ended: stopped on its last frame, and its end (its callback) come.
    bool RunUntilCaptainRests(int maxFrames = 900) {
        return RunUntil([this] { return !captain().IsPlaying() && captain().endFrame() == -1; }, maxFrames);
    }
    bool Arrow() { return hud().arrowEnabled(); }

    // Seeds the shared generator so that the next rejection (with its landing slots free) takes that ride;
    // the choice itself has its own table test.
    static void SeedForRide(FerryboatController::IncorrectSequenceType ride) {
        for (std::uint32_t seed = 1; seed < 1000; ++seed) {
            platform::RandomGenerator draws(seed);
            if (ferryboat::ChooseRide([&draws] { return draws.Range(0, 10); }, true, true) == ride) {
                platform::Random::InitState(seed);
                return;
            }
        }
    }
};

}  // namespace wbn::testing

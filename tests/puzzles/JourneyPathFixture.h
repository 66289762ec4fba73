#pragma once
// What the journey tests share: the game with every puzzle and the real scenes between them (the
// creator, the transitions, the rest stops and the town), waits until a module is shown, the map
// transitions skipped by a press, the player's saved game read back from the store, and, per puzzle,
// a way to get creatures through it as a child who has worked out the rule would: a few of them
// (`...One...`) or all (`...Everyone...`, so that a whole party arrives).
#include <string>
#include <vector>

#include "actors/WumbelinController.h"
#include "core/save/UserData.h"
#include "tests/puzzles/ToadsFixture.h"

namespace wbn::testing {

// The Toads tests' fixture lends its drags of a toad through the toad's own pointer handling.
class JourneyPathTest : public ToadsTest {
protected:
    void SetUp() override;

    // The active module as its own controller; none, with a failure that names what is active instead.
    template <typename T>
    T* Active() {
        T* m = dynamic_cast<T*>(shell().ActiveModule());
        if (!m) ADD_FAILURE() << "the active module is " << ModuleName(shell().CurrentLoadedModule());
        return m;
    }

    // Runs until the shell shows this module, ready and without its loading screen.
    bool RunUntilShown(Module m, int maxFrames = 1800);
    // The map transition after a puzzle, skipped by a press as soon as it takes one; true once
    // the next stop is shown.
    bool TravelTo(Module next);

    static std::vector<int> Sorted(std::vector<int> ids);
    std::vector<int> Travelling();
    // Who stays behind goes back to the camp the path starts from.
    TravelParty& HomeOf(UserData& user) const;
    std::vector<int> AtHome();
    static std::vector<int> IdsOf(const std::vector<platform::Ref<WumbelinController>>& views);

    // The player's saved game as the store holds it now.
    UserData Saved();

    // Both presses of the leave arrow (the second cuts the walk-off short); the exit record
    // must say `reason` and send exactly `travellers` on, the rest of the party back home.
    void Leave(const std::string& reason, const std::vector<int>& travellers, std::vector<int>& leftHome);
    // What the store holds once a puzzle is done: the position on the path and both parties.
    void ExpectSavedAfter(int puzzleIndex, const std::vector<int>& travellers, const std::vector<int>& leftHome,
                          int path = 0);
    // The path's end: the camp shows the travellers arriving, and the store holds them there, the path
    // completed and nobody travelling any more.
    void ArriveAt(Module end, int path, const std::vector<int>& travellers, const std::vector<int>& leftHome);

    // A developer's visit to the rest stop with sixteen arriving; runs until they stand on the ground.
    // Their ids, sorted; none when the camp never showed.
    std::vector<int> ReachTheRestStop(Module camp);
    // Sets the ground party off by the upper or lower arrow and runs until it is on that path.
    void SetOff(bool upper, int path);

    // ---- Path 0 ----
    std::vector<int> CrossOneBridge();
    std::vector<int> CrossEveryoneOver();
    std::vector<int> AdmitOneIntoACave();
    std::vector<int> AdmitEveryoneIntoTheCaves();
    void DeliverTheFirstWish();
    // The wish delivered; the whole party, fed.
    std::vector<int> FeedEveryone();
    // ---- Path 1 ----
    std::vector<int> SeatOne();
    std::vector<int> RideOneAcross();
    std::vector<int> PowerOneStone();
    // ---- Path 2 ----
    std::vector<int> StirTheHive();
    std::vector<int> LodgeOne();
    std::vector<int> LodgeEveryone();
    std::vector<int> HitOneDotTile();
    std::vector<int> HitEveryDotTile();
    // ---- Path 3 ----
    std::vector<int> PutOneOnItsTile();
    std::vector<int> PutEveryoneOnTheirTiles();
    std::vector<int> RideOneAcrossTheMirror();
    std::vector<int> RideEveryoneAcrossTheMirror();
    std::vector<int> FloatEveryoneHome();

    // A picture of the frame for a look at what the journey shows (a painter build only).
    void Screenshot(const std::string& file);

    Module home_ = Module::WumbelinIsle;

private:
    std::vector<int> Lodge(int howMany);
    std::vector<int> HitDotTiles(int howMany);
    std::vector<int> PutOnTheirTiles(int howMany);
    std::vector<int> RideAcrossTheMirror(int howMany);
    std::vector<int> CrossBridges(int howMany);
    std::vector<int> AdmitIntoCaves(int howMany);
};

}  // namespace wbn::testing

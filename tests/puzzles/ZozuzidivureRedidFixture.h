#pragma once
// What the Zozuzidivure Redid scene tests share: the puzzle started in practice mode on a board of the test's
// own (or the shipped levels) with a party of the test's own, its board, its creatures, drags onto pads as the
// creatures' own pick-up and drop events deliver them, flights begun without a pad, and running the fixed step.
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/DestinationGroup.h"
#include "actors/DropTargetController.h"
#include "actors/WumbelinController.h"
#include "platform/object/Time.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidAnimations.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidController.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidGrid.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidPad.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidTile.h"
#include "shell/ShellScenes.h"
#include "tests/puzzles/PuzzleFixture.h"

namespace wbn::testing {

using Dir = ZozuzidivureRedidDirection;

class ZozuzidivureRedidTest : public PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        savedSource_ = ZozuzidivureRedidController::AssetSource();
        savedParty_ = ShellOptions::developerParty;
    }
    void TearDown() override {
        ZozuzidivureRedidController::AssetSource() = savedSource_;
        ShellOptions::developerParty = savedParty_;
        PuzzleTest::TearDown();
    }

    // An asset from its tiles' JSON (a list's inside), for template 1 unless told otherwise.
    static std::shared_ptr<ZozuzidivureRedidGridData> Asset(const std::string& tiles,
                                                            const std::string& algorithm = "Template1",
                                                            const std::string& name = "test") {
        auto read = ZozuzidivureRedidGridData::FromJson(
            nlohmann::json::parse(R"({"_solutionAlgorithm": ")" + algorithm + R"(", "_tiles": [)" + tiles + "]}"), name);
        EXPECT_TRUE(read.asset) << read.error;
        return read.asset;
    }
    // Every level folder gives these assets.
    void UseAssets(std::vector<std::shared_ptr<ZozuzidivureRedidGridData>> assets) {
        ZozuzidivureRedidController::AssetSource() = [assets](const std::string&) { return assets; };
    }
    // The practice party by the research log's four digits per creature ("1111" is trait 0 everywhere).
    static void UseParty(const std::vector<std::string>& codes) {
        ShellOptions::developerParty.clear();
        for (const auto& c : codes)
            ShellOptions::developerParty.push_back((c[0] - '1') * 125 + (c[1] - '1') * 25 + (c[2] - '1') * 5 +
                                                   (c[3] - '1'));
    }
    void Start(int level = 0, std::uint32_t seed = 7u) {
        StartPractice(Module::ZozuzidivureRedid, level, seed);
        ASSERT_NE(Puzzle(), nullptr) << logs().Dump();
    }
    // The puzzle on a board of the test's own tiles with that party, once the walk-in has ended; the log
    // is cleared then, so a test reads only what its own moves wrote.
    void StartOnBoard(const std::string& tiles, const std::string& name, const std::vector<std::string>& party) {
        UseAssets({Asset(tiles, "Template1", name)});
        UseParty(party);
        Start();
        WaitForTheWalkIn();
        logs().Clear();
    }

    ZozuzidivureRedidController* Puzzle() {
        return dynamic_cast<ZozuzidivureRedidController*>(shell().ActiveModule());
    }
    ZozuzidivureRedidController& zz() { return *Puzzle(); }
    ZozuzidivureRedidGrid& grid() { return *ZozuzidivureRedidGrid::Instance(); }
    WumbelinController* View(int i) { return zz().Views()[static_cast<std::size_t>(i)].get(); }
    template <typename T>
    T* TileAt(int x, int y) {
        return dynamic_cast<T*>(ZozuzidivureRedidGrid::TileAt(x, y));
    }
    ZozuzidivureRedidTilePlatformButton* PadAt(int x, int y) {
        platform::GameObject* cell = ZozuzidivureRedidGrid::CellAt(x, y);
        return cell ? cell->GetComponentInChildren<ZozuzidivureRedidTilePlatformButton>(true) : nullptr;
    }
    void WaitForTheWalkIn() {
        ASSERT_TRUE(RunUntil([this] { return zz().IntroWalkEnded(); }, 900)) << logs().Dump();
    }

    void Pick(WumbelinController* wc) { wc->wumbelinPickedUp.Raise(wc); }
    void Drop(WumbelinController* wc, DropTargetController* target) { wc->wumbelinDropped.Raise(wc, target); }
    // Lifts the creature and lets it go on the pad at (x, y).
    void Launch(WumbelinController* wc, int x, int y) {
        ZozuzidivureRedidTilePlatformButton* pad = PadAt(x, y);
        ASSERT_NE(pad, nullptr) << "no pad at " << x << ", " << y;
        Pick(wc);
        Drop(wc, pad->DropTarget());
    }
    // Until nothing flies, no pad launches and nobody walks to a waiting area.
    bool RunUntilRest(int maxFrames = 3000) {
        RunFrames(1);
        return RunUntil([this] { return zz().AtRest(); }, maxFrames);
    }
    // A flight begun on a cell in a direction, with a bubble of its own (no pad, no launch animation).
    ZozuzidivureRedidController::BubbleRef Fly(WumbelinController* wc, int x, int y, Dir d) {
        platform::GameObject* bubble = zz().SpawnBubblePrefab(zz().transform());
        auto* clip = bubble ? bubble->GetComponent<ZozuzidivureRedidBubbleAnimationController>() : nullptr;
        RunFrames(1);  // the bubble's clip starts, as a pad's waiting bubble has long before its flight
        const platform::Vector3 cell = ZozuzidivureRedidGrid::CellAt(x, y)->transform()->position();
        wc->transform()->SetPosition(cell + platform::Vector3(0, 60, 0));
        if (bubble) bubble->transform()->SetPosition(cell + platform::Vector3(0, 50, 0));
        return zz().BeginFlight(wc, clip, {static_cast<float>(x), static_cast<float>(y)}, d);
    }
    // The physics step alone, as the engine runs it.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) zz().FixedUpdate();
    }
    platform::Vector3 At(const WumbelinController* wc) const { return wc->transform()->position(); }

private:
    ZozuzidivureRedidRules::AssetLoader savedSource_;
    std::vector<int> savedParty_;
};

}  // namespace wbn::testing

// The scene grid (board, rows, tiles: addresses from the scene's order) and ground spot markers.
#include <gtest/gtest.h>

#include <string>

#include "actors/GroundSpotMarker.h"
#include "actors/PuzzleGrid.h"
#include "support/TestSupport.h"

namespace wbn {
namespace {

using namespace platform;

class SceneGridTest : public testing::EngineTest {
protected:
    // A board of four rows: "r0" with tiles a, b (inactive) and c; "r1" inactive; "r2" with tiles d and
    // e, e nested one level down; "r3" with the single tile f.
    void BuildBoard() {
        LoadScene("Grid", [this](Scene&) {
            auto* board = GameObject::Create("Board");
            grid_ = board->AddComponent<PuzzleGrid>();
            auto row = [&](const std::string& name) {
                auto* r = GameObject::Create(name, board->transform());
                r->AddComponent<PuzzleGridRow>();
                return r;
            };
            auto tile = [&](const std::string& name, GameObject* parent) {
                auto* t = GameObject::Create(name, parent->transform());
                t->AddComponent<PuzzleTile>();
                return t;
            };
            auto* r0 = row("r0");
            tile("a", r0);
            tile("b", r0)->SetActive(false);
            tile("c", r0);
            row("r1")->SetActive(false);
            auto* r2 = row("r2");
            tile("d", r2);
            tile("e", GameObject::Create("stones", r2->transform()));
            tile("f", row("r3"));
        });
        RunFrames(1);
    }
    std::string NameAt(int x, int y) const {
        auto* t = grid_->GetTile(x, y);
        return t ? t->gameObject()->name : "none";
    }

    PuzzleGrid* grid_ = nullptr;
};

TEST_F(SceneGridTest, TilesAreAddressedByTheirPlaceAmongTheActiveRowsAndTiles) {
    BuildBoard();
    struct Case {
        int x, y;
        const char* tile;
    };
    const Case cases[] = {
        {0, 0, "a"}, {1, 0, "c"}, {2, 0, "none"},  // the inactive tile is not counted
        {0, 1, "d"}, {1, 1, "e"},                  // the inactive row is not counted; nesting is fine
        {0, 2, "f"}, {1, 2, "none"},               // a short row ends early
        {-1, 0, "none"}, {0, -1, "none"}, {0, 3, "none"},
    };
    for (const auto& c : cases) EXPECT_EQ(NameAt(c.x, c.y), c.tile) << c.x << ", " << c.y;
    EXPECT_EQ(grid_->RowCount(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            if (auto* t = grid_->GetTile(x, y)) {
                EXPECT_EQ(t->GetTilePosition(), (Vector2(x, y))) << x << ", " << y;
            }
}

TEST_F(SceneGridTest, AVectorAddressIsCutTowardZero) {
    BuildBoard();
    EXPECT_EQ(grid_->GetTile(Vector2(1.9f, 1.2f)), grid_->GetTile(1, 1));
    EXPECT_EQ(grid_->GetTile(Vector2(-0.5f, 0.0f)), grid_->GetTile(0, 0));
    EXPECT_EQ(grid_->GetTile(Vector2(0.0f, 2.99f)), grid_->GetTile(0, 2));
}

TEST_F(SceneGridTest, AGroundSpotNamesItsIndex) {
    LoadScene("Spots", [](Scene&) {
        auto* spot = GameObject::Create("Spot")->AddComponent<GroundSpotMarker>();
        spot->index = 7;
        spot->traceHavenLocationID = 184;
    });
    auto* spot = GameObject::Find("Spot")->GetComponent<GroundSpotMarker>();
    EXPECT_EQ(spot->ToString(), "GroundSpotMarker index:7");
    EXPECT_EQ(spot->traceHavenLocationID, 184);
}

}  // namespace
}  // namespace wbn

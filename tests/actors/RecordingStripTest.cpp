// Three of the generator's recordings played on creatures and drawn: a strip of moments of each is
// painted with the software painter (build/tests/screens/frame-data-strip.png) for a person to look at,
// and the drawn creature is checked to follow the recording.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/CustomAnimationUpdate.h"
#include "actors/CustomWumbelinAnimationSync.h"
#include "actors/CustomWumbelinAnimations.h"
#include "platform/draw/Drawing.h"
#include "platform/object/Resources.h"
#include "shell/ModuleControllerBase.h"
#include "tests/actors/ActorsFixture.h"
#ifdef WBN_HAVE_SDL
#include "platform/backend/sdl/SdlBackend.h"
#endif

namespace wbn {
namespace {

using namespace platform;

struct Shown {
    const char* set;
    const char* animation;
    int feet;
    Vector2 corner;  // lower-left corner of the square of world the cell shows, from the creature's start
};

const Shown kShown[] = {
    {"wbn_ZodidivoZavidi_spring", "bridge1_success", 2, {-200, -600}},
    {"wbn_DezUvurAzer_skates", "catapult", 4, {-150, -150}},
    {"wbn_izudivur_shoes", "reject_row3", 3, {-700, -800}},
};
constexpr int kMoments = 6;
constexpr float kWorld = 1300;  // world units a cell shows across and up
constexpr float kCell = 600;    // strip units of a cell

class RecordingStripTest : public testing::ActorsTest {};

// The world items of the frame as it stands, fitted from the square at `corner` into the cell at
// (column, row); a line marks the height the creature started at.
void AddCell(DrawList& strip, const DrawList& frame, Vector2 corner, int column, int row) {
    const float s = kCell / kWorld;
    const float cellWidth = kCell;
    const Rect view{corner.x, corner.y, kWorld, kWorld};
    const Vector2 origin{column * cellWidth, -(row + 1) * kCell};
    DrawItem back;
    back.kind = DrawKind::FillRect;
    back.center = origin + Vector2(cellWidth, kCell) / 2;
    back.size = {cellWidth - 8, kCell - 8};
    back.color = Color(0.62f, 0.85f, 0.96f, 1);
    strip.Add(back);
    DrawItem ground = back;
    ground.center = origin + Vector2(cellWidth / 2, (-view.y) * s);
    ground.size = {cellWidth - 8, 4};
    ground.color = Color(0.37f, 0.68f, 0.29f, 1);
    strip.Add(ground);
    for (DrawItem item : frame.items) {
        if (item.space != DrawSpace::World) continue;
        item.center = origin + (item.center - Vector2(view.x, view.y)) * s;
        item.size = item.size * s;
        strip.Add(item);
    }
}

TEST_F(RecordingStripTest, ThreeRecordingsDrawnMomentByMoment) {
    auto data = Resources::Load<CustomWumbelinAnimations>(ModuleControllerBase::CUSTOM_ANIMATIONS_PATH);
    ASSERT_NE(data, nullptr);
    DrawList strip;
    for (int row = 0; row < 3; ++row) {
        const Shown& shown = kShown[row];
        auto animation = data->GetAnimationSet(shown.set)->GetAnimation(shown.animation);
        ASSERT_NE(animation, nullptr) << shown.animation;
        WumbelinController* wc = MakeCreature(row, row + 1, row + 2, shown.feet, {0, 0, 0});
        RunFrames(1);
        auto sync = CustomWumbelinAnimationSync::Create();
        sync->SetSyncedWumbelinController(wc);
        sync->LoadDataForAnimation(shown.set, shown.animation, false, data);
        bool done = false;
        CustomAnimationUpdate::StartCustomAnimationUpdateObject(sync, 15, [&] { done = true; });
        // 15 records a second at 30 frames a second: two frames per record.
        const int frames = static_cast<int>(animation->Frames().size()) * 2;
        std::vector<Vector2> drawnAt;
        int ran = 0;
        for (int m = 0; m < kMoments; ++m) {
            const int due = frames * m / (kMoments - 1);
            RunFrames(due - ran);
            ran = due;
            AddCell(strip, Drawing::BuildFrame(), shown.corner, m, row);
            drawnAt.push_back(wc->transform()->position().xy());
        }
        ASSERT_TRUE(RunUntil([&] { return done; }, 60)) << shown.animation;
        // The creature was drawn where the recording put it: it moved, and ended on the last record.
        EXPECT_GT(Vector2::Distance(drawnAt.front(), drawnAt[kMoments / 2]), 50) << shown.animation;
        const auto& last = animation->Frames().back();
        EXPECT_NEAR(wc->transform()->position().x, last.X(), 0.01) << shown.animation;
        EXPECT_NEAR(wc->transform()->position().y, -last.Y(), 0.01) << shown.animation;
        Destroy(wc->gameObject());
        RunFrames(1);
    }
    strip.background = Color(1, 0.97f, 0.91f, 1);
    // The painter shows a 4:3 frame: the strip sits at its top.
    const float width = kMoments * kCell;
    strip.worldView = {0, -width * 3 / 4, width, width * 3 / 4};
    EXPECT_GT(strip.items.size(), 3u * kMoments * 6);
#ifdef WBN_HAVE_SDL
    std::filesystem::create_directories("screens");
    std::string error;
    const int pixels = 1800;
    EXPECT_TRUE(sdl::WriteScreenshot(strip, pixels, pixels * 3 / 4, "screens/frame-data-strip.png", &error)) << error;
    std::cout << "strip: " << std::filesystem::absolute("screens/frame-data-strip.png").string() << "\n";
#endif
}

}  // namespace
}  // namespace wbn

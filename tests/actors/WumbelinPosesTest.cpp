// The creature's part clips against the ground: a creature that falls on its bottom sits on the ground
// line and never sinks through it, and a hovering propeller's shadow stays on the ground while the
// creature jumps, for every kind of feet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/WumbelinSymbolTable.h"
#include "platform/clips/ClipPlayer.h"
#include "support/TestSupport.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::EngineTest;

namespace {

class WumbelinPosesTest : public EngineTest {
protected:
    // A part clip of one kind of feet at the origin, showing the pictures of that symbol.
    ClipPlayer* Part(int feet, const std::string& symbol) {
        auto* player = GameObject::Create("part")->AddComponent<ClipPlayer>();
        EXPECT_TRUE(WumbelinSymbolTable::Apply(*player, "wbn_feet_" + std::to_string(feet) + symbol));
        return player;
    }
    // The lowest world y of a circle given in a part picture's own units (256 x 256, y down).
    static float Lowest(const ShownSymbol& s, float cx, float cy, float r) {
        float low = 1e9f;
        for (int k = 0; k < 72; ++k) {
            const float a = static_cast<float>(k) * 3.14159265f / 36;
            const Vector2 local{cx + r * std::cos(a) - 128, 128 - (cy + r * std::sin(a))};
            low = std::min(low, s.matrix.Apply(local).y);
        }
        return low;
    }
};

TEST_F(WumbelinPosesTest, AFallOnTheBottomSitsOnTheGroundAndNeverThroughIt) {
    for (int feet = 0; feet < 5; ++feet) {
        ClipPlayer* body = Part(feet, "_head");
        ASSERT_TRUE(body->clip());
        const int first = body->clip()->FrameOfLabel("fallOnButt");
        const int last = body->clip()->FrameOfLabel("fallOnButt_end");
        ASSERT_GT(first, 0);
        float lowest = 1e9f;
        for (int frame = first; frame <= last; ++frame) {
            body->clip()->GotoAndStop(frame);
            const auto shown = body->WorldSymbols();
            ASSERT_EQ(shown.size(), 1u) << "feet " << feet << " frame " << frame;
            // The body is a circle centred (128, 154), radius 70, with a 6-unit outline.
            const float low = Lowest(shown[0], 128, 154, 73);
            EXPECT_GE(low, -1.0f) << "feet " << feet << ": the body sinks below the ground on frame " << frame;
            lowest = std::min(lowest, low);
        }
        EXPECT_LE(lowest, 2.0f) << "feet " << feet << ": the body never comes down to sit on the ground";
    }
}

TEST_F(WumbelinPosesTest, AJumpingPropellersShadowStaysOnTheGround) {
    ClipPlayer* feet = Part(1, "");
    ASSERT_TRUE(feet->clip());
    const int first = feet->clip()->FrameOfLabel("jump");
    const int last = feet->clip()->FrameOfLabel("jump_end");
    ASSERT_GT(first, 0);
    float highestFeet = -1e9f;
    for (int frame = first; frame <= last; ++frame) {
        feet->clip()->GotoAndStop(frame);
        bool shadow = false;
        for (const ShownSymbol& s : feet->WorldSymbols()) {
            if (s.picture.str().ends_with("1_shadow")) {
                shadow = true;
                // The shadow is an ellipse at (128, 241), 5 high: its middle, wherever the body is.
                const float y = s.matrix.Apply({0, 128 - 241}).y;
                EXPECT_NEAR(y, 3.0f, 2.0f) << "the shadow leaves the ground on frame " << frame;
            } else {
                highestFeet = std::max(highestFeet, s.matrix.Apply({0, 0}).y);
            }
        }
        EXPECT_TRUE(shadow) << "no shadow on frame " << frame;
    }
    EXPECT_GT(highestFeet, 200.0f) << "the propeller never left the ground";
}

}  // namespace

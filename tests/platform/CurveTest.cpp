// AnimationCurve: keys with tangents, evaluated at a time, held outside its keys.
#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>

#include "platform/tweens/AnimationCurve.h"

using namespace wbn::platform;

namespace {

TEST(CurveTest, IsHeldAtItsEndKeysOutsideThem) {
    // A key is time, value, slope coming in, slope going out. The slopes of 4 at the inner sides
    // must not carry on past the ends, where the end values 2 and 6 hold.
    AnimationCurve c({{0.5f, 2, 0, 4}, {1.5f, 6, 4, 0}});
    EXPECT_FLOAT_EQ(c.Evaluate(-10), 2);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 2);
    EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 6);
    EXPECT_FLOAT_EQ(c.Evaluate(99), 6);
    // A curve without keys is 0 everywhere, and one with a single key has that key's value at any
    // time, before it as well as after.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);
    EXPECT_FLOAT_EQ(AnimationCurve({{2, 7}}).Evaluate(0), 7);
}

// The expected values are those of a cubic Hermite through the two keys around the time. With flat
// ends a quarter of the way gives 3 * 0.0625 - 2 * 0.015625 = 0.15625. Slopes are per unit of
// time, so they are multiplied by the span: in the hop, 3 * 2 = 6 adds 6 * 0.125 = 0.75 to the
// halfway 0.5, making 1.25.
TEST(CurveTest, BetweenKeysItFollowsTheirValuesAndSlopes) {
    struct Case {
        const char* what;
        AnimationCurve curve;
        float time;
        float value;
    };
    // An infinite slope cannot go through the cubic; the segment then stays at its left key's
    // value, here 3, right up to the next key.
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Case> cases = {
        {"matching slopes make a line", AnimationCurve::Linear(0, 0, 2, 1), 0.5f, 0.25f},
        {"flat ends ease in and out", AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}), 0.25f, 0.15625f},
        {"flat ends pass the middle", AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}), 0.5f, 0.5f},
        // A hop that rises past 1 and lands on it: steep start, flat arrival.
        {"slopes scale with the span", AnimationCurve({{0, 0, 0, 3}, {2, 1, 0, 0}}), 1, 1.25f},
        {"three keys use the right pair", AnimationCurve({{0, 0, 0, 1}, {1, 1, 1, -1}, {2, 0, -1, 0}}), 1.5f, 0.5f},
        {"an infinite slope steps", AnimationCurve({{0, 3, 0, inf}, {1, 8, 0, 0}}), 0.99f, 3},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5) << c.what;
}

TEST(CurveTest, KeysKeepTimeOrder) {
    AnimationCurve c({{1, 10}, {0, 0}});
    EXPECT_FLOAT_EQ(c.keys().front().time, 0);
    // AddKey returns the index where the key landed, or -1 when its time is taken. The refused key
    // changes nothing: the length ends at 4 and the value at 0.5 is still 5.
    EXPECT_EQ(c.AddKey({0.5f, 5}), 1);
    EXPECT_EQ(c.AddKey({0.5f, 9}), -1);  // a time already taken
    EXPECT_EQ(c.AddKey({3, 1}), 3);
    EXPECT_EQ(c.length(), 4);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 5);
    EXPECT_FLOAT_EQ(c.Evaluate(10), 1);
}

TEST(CurveTest, ReadsItsKeysFromJson) {
    // Keys may be objects or lists, mixed freely, and slopes left out count as 0. The first two
    // keys thus make the same hop as in the table above, with 1.25 at its middle.
    auto c = AnimationCurve::FromJson(nlohmann::json::parse(
        R"([{"time": 0, "value": 0, "outTangent": 3}, [2, 1], [3, 1, 0, 0]])"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->length(), 3);
    EXPECT_NEAR(c->Evaluate(1), 1.25f, 1e-5);
    EXPECT_FLOAT_EQ(c->Evaluate(2.5f), 1);

    // Each text is valid JSON, so the parser accepts it and the refusal comes from FromJson. The
    // second string is a piece its message must contain. Two keys at one time are an error here,
    // whereas AddKey just turns the second away.
    const std::vector<std::pair<const char*, const char*>> broken = {
        {R"({"time": 0})", "list of keys"},
        {R"([{"value": 1}])", "\"time\""},
        {R"([[1]])", "[time, value]"},
        {R"([[0, "x"]])", "numbers only"},
        {R"([{"time": 0, "value": 1, "inTangent": "steep"}])", "inTangent"},
        {R"([[0, 1], [0, 2]])", "second key"},
        {R"([true])", "object or a list"},
    };
    for (auto& [text, why] : broken) {
        std::string error;
        EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(text), &error)) << text;
        EXPECT_NE(error.find(why), std::string::npos) << text << ": " << error;
    }
}

}  // namespace

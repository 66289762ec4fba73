// Events (order, removal while raised), scoped subscriptions, the log's listeners, and the
// shared generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/object/Event.h"
#include "platform/object/Log.h"
#include "platform/object/Random.h"
#include "support/TestSupport.h"

using namespace wbn::platform;

TEST(EventTest, CallsSubscribersInOrderAndSurvivesSelfRemoval) {
    Event<int> ev;
    std::vector<std::string> calls;
    // The token is declared before Add because the handler captures it by reference. It is read
    // only when the event is raised, and by then the assignment below has filled it in.
    EventToken first = 0;
    first = ev.Add([&](int v) {
        calls.push_back("a" + std::to_string(v));
        // Removing itself in the middle of a raise must not make the raise skip b or c. The first
        // raise therefore gives a1, b1, c1, and the second, with a gone, gives b2, c2.
        ev.Remove(first);
    });
    ev.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    ev.Add([&](int v) { calls.push_back("c" + std::to_string(v)); });
    ev.Raise(1);
    ev.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "b2", "c2"}));
}

TEST(EventTest, RaisingWithoutSubscribersDoesNothingAndRemovedOnesAreNotCalled) {
    Event<> ev;
    ev.Raise();
    int b = 0;
    EventToken tb = 0;
    // This handler must be added before its target, since b stays 0 only if the removal runs
    // first. The one subscriber counted at the end is the remover itself.
    ev.Add([&] { ev.Remove(tb); });  // removes a later subscriber before it is reached
    tb = ev.Add([&] { ++b; });
    ev.Raise();
    EXPECT_EQ(b, 0);
    EXPECT_EQ(ev.Count(), 1u);
}

TEST(EventTest, WhatSubscribersDoWhileItIsRaisedTakesEffectInOrder) {
    Event<int> ev;
    std::vector<std::string> calls;
    EventToken last = 0;
    ev.Add([&](int v) {
        calls.push_back("a" + std::to_string(v));
        // The check on v limits this to one addition. Without it, raises 2 and 3 would add more
        // listeners and the final count of 3 (a, b and late) would not hold.
        if (v == 1) ev.Add([&](int w) { calls.push_back("late" + std::to_string(w)); });  // from the next raise on
    });
    ev.Add([&](int v) {
        calls.push_back("b" + std::to_string(v));
        // The handler for c sits after b, so removing it here already silences it for this raise:
        // b2 is followed by late2, with no c2.
        if (v == 2) ev.Remove(last);
    });
    last = ev.Add([&](int v) { calls.push_back("c" + std::to_string(v)); });
    ev.Raise(1);
    ev.Raise(2);
    ev.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "a2", "b2", "late2", "a3", "b3", "late3"}));
    EXPECT_EQ(ev.Count(), 3u);
}

TEST(EventTest, ASubscriberMayClearTheEventOrDestroyItWhileItIsRaised) {
    struct Holder {
        Event<> ev;
    };
    // The event lives on the heap so that a handler can destroy it while its own Raise is still on
    // the stack. Raise must then return without calling the second handler or touching the dead
    // event.
    auto holder = std::make_unique<Holder>();
    int after = 0;
    holder->ev.Add([&] { holder.reset(); });
    holder->ev.Add([&] { ++after; });
    holder->ev.Raise();
    EXPECT_EQ(holder, nullptr);
    EXPECT_EQ(after, 0);  // it went with the event

    // Clearing differs from destroying in that the event lives on. The handlers still waiting in
    // this raise are dropped, but one added afterwards is called as usual, which takes the counter
    // from 0 to 1.
    Event<> ev;
    ev.Add([&] { ev.Clear(); });
    ev.Add([&] { ++after; });
    ev.Raise();
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(ev.Empty());
    ev.Add([&] { ++after; });
    ev.Raise();
    EXPECT_EQ(after, 1);
}

TEST(EventTest, ASubscriberThatThrowsLeavesTheEventWhole) {
    Event<> ev;
    int calls = 0;
    EventToken thrower = ev.Add([&] { throw std::runtime_error("no"); });
    EventToken removed = ev.Add([&] { ++calls; });
    // The exception passes through Raise to the caller, and the second handler is not reached. Had
    // it run, the final count of calls would be 2 instead of 1.
    EXPECT_THROW(ev.Raise(), std::runtime_error);
    // Add and Remove must take full effect after a raise cut short by an exception. With both old
    // handlers removed and one added, exactly one subscriber is left.
    ev.Remove(thrower);
    ev.Remove(removed);
    ev.Add([&] { ++calls; });
    ev.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ev.Count(), 1u);
}

TEST(SubscriptionTest, ASubscriptionLetsGoWhenItGoesAndMovesWithoutLettingGo) {
    Event<int> ev;
    std::vector<int> heard;
    {
        // This is declared outside the inner block so that it outlives the subscription moved into
        // it. When s is destroyed at the end of that block it has been moved from, and must not
        // disconnect the handler.
        Subscription outer;
        {
            Subscription s = ev.Subscribe([&](int v) { heard.push_back(v); });
            EXPECT_TRUE(s.connected());
            ev.Raise(1);
            outer = std::move(s);  // handed on: still subscribed
        }
        ev.Raise(2);
        EXPECT_TRUE(outer.connected());
        // Taking a new subscription lets go of the old one first.
        outer = ev.Subscribe([&](int v) { heard.push_back(v * 10); });
        // Only the second handler may hear this one. If the assignment had kept the old
        // subscription as well, the list would hold both 3 and 30, and the count would be 2.
        ev.Raise(3);
        EXPECT_EQ(ev.Count(), 1u);
    }
    // The subscription ended with its block, so the 4 is heard by nobody.
    ev.Raise(4);
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 30}));
    EXPECT_TRUE(ev.Empty());
}

TEST(SubscriptionTest, ASubscriptionOutlivingItsEventOrDisconnectedDuringARaiseIsHarmless) {
    Subscription left;
    {
        Event<> ev;
        // The event is destroyed at the end of this block while the subscription is still held, so
        // the subscription has to notice that and report itself as no longer connected.
        left = ev.Subscribe([] {});
    }
    EXPECT_FALSE(left.connected());
    left.Disconnect();  // the event has gone: nothing to do

    Event<> ev;
    int calls = 0;
    // It is declared first so that the handler can capture it by reference and drop its own
    // subscription from inside the call. The second raise then finds no one, and the count stays
    // at 1.
    Subscription self;
    self = ev.Subscribe([&] {
        ++calls;
        self.Disconnect();
    });
    ev.Raise();
    ev.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(self.connected());
}

// Collects the log's messages while it lives.
struct Heard {
    // The list must stay declared before the subscription. Members are destroyed in reverse order,
    // so the listener is gone before the list it writes to.
    std::vector<LogMessage> messages;
    // The listener captures this, so the object has to stay where it was made: a copied or moved
    // one would leave the listener writing to the old address.
    Subscription subscription = Log::onMessage().Subscribe([this](const LogMessage& m) { messages.push_back(m); });
};

// Not inlined, and the barrier after the call keeps an optimised build from turning it into a jump
// that leaves this function's frame off the stack.
__attribute__((noinline)) void ReportAProblemFromDeepInTheGame() {
    Log::Error("The ferry has no seats");
    asm volatile("" ::: "memory");
}

TEST(LogTest, ErrorsWarningsAndAssertsSayWhereTheyWereWritten) {
    Heard heard;
    // The line checks below count from here: the warning is expected at line + 1, the error at
    // line + 2 and the failed assert at line + 3. Nothing, not even a comment or a blank line, may
    // be put between this line and those three calls.
    const int line = __LINE__;
    Log::Warning("low on mud");
    Log::Error("no seats");
    Log::Assert(false, "a troll without a topping");
    Log::Assert(true, "never written");
    Log::Info("a plain line");
    // Five calls give four messages, because an assert whose condition holds writes nothing.
    ASSERT_EQ(heard.messages.size(), 4u);
    const LogType kinds[] = {LogType::Warning, LogType::Error, LogType::Assert, LogType::Info};
    for (size_t i = 0; i < 4; ++i) {
        const LogMessage& m = heard.messages[i];
        EXPECT_EQ(m.type, kinds[i]) << m.text;
        if (m.type == LogType::Info) {
            EXPECT_TRUE(m.file.empty());
            continue;
        }
        // The path is compared in full, so moving or renaming this source file means changing the
        // text here too.
        EXPECT_EQ(m.file, "tests/platform/LogAndEventTest.cpp") << m.text;
        EXPECT_EQ(m.line, line + 1 + static_cast<int>(i)) << m.text;
    }
    // The text is the message alone: what expect-log and the tests look for.
    EXPECT_EQ(heard.messages[1].text, "no seats");
    EXPECT_STREQ(LogTypeName(LogType::Assert), "Assert");
}

TEST(LogTest, ErrorsExceptionsAndAssertsCarryTheStackAndOtherLinesNone) {
    Heard heard;
    ReportAProblemFromDeepInTheGame();
    Log::Exception("caught while building a scene");
    Log::Assert(false, "broken expectation");
    Log::Warning("a warning");
    Log::Info("a plain line");
    ASSERT_EQ(heard.messages.size(), 5u);
    const std::string& trace = heard.messages[0].stackTrace;
    // Innermost first, from the function that logged (the log's own frames left out).
    const std::string innermost = trace.substr(0, trace.find('\n'));
    EXPECT_NE(innermost.find("ReportAProblemFromDeepInTheGame"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("wbn::platform::Log::"), std::string::npos) << trace;
    // More than two line ends show that the callers are in the trace as well, and not just the
    // innermost frame.
    EXPECT_GT(std::count(trace.begin(), trace.end(), '\n'), 2);
    EXPECT_FALSE(heard.messages[1].stackTrace.empty());
    EXPECT_FALSE(heard.messages[2].stackTrace.empty());
    EXPECT_TRUE(heard.messages[3].stackTrace.empty());
    EXPECT_TRUE(heard.messages[4].stackTrace.empty());
}

TEST(RandomTest, IntegerRangesExcludeTheUpperBoundAndFloatsIncludeBoth) {
    // A fixed seed gives the same draws on every run, so the check that both 0 and 2 turn up
    // cannot pass one time and fail the next.
    RandomGenerator g(7);
    bool sawLow = false, sawTop = false;
    for (int i = 0; i < 5000; ++i) {
        int v = g.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        sawTop |= v == 2;
        float f = g.Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawLow && sawTop);
    // An empty range is the exception to leaving out the upper bound: with both ends at 5 the
    // result is 5.
    EXPECT_EQ(g.Range(5, 5), 5);
    // Two generators with equal seeds must give equal sequences, draw by draw.
    RandomGenerator a(99), b(99);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(LogTest, AListenerThatThrowsIsReportedAndTheLogCarriesOn) {
    Log::SetEcho(false);
    std::vector<std::string> heard;
    int calls = 0;
    EventToken thrower = Log::onMessage().Add([&](const LogMessage&) {
        // It throws on its first call only. The report of that failure is itself a log message,
        // and the second listener has to receive it.
        if (++calls == 1) throw std::runtime_error("panel went away");
    });
    EventToken listener = Log::onMessage().Add([&](const LogMessage& m) { heard.push_back(m.text); });
    Log::Info("first");
    Log::Info("second");
    // Both listeners capture locals by reference and the log outlives this test, so they are
    // removed, and the echo is turned on again, before the ASSERT below can leave the function
    // early.
    Log::onMessage().Remove(thrower);
    Log::onMessage().Remove(listener);
    Log::SetEcho(true);
    ASSERT_FALSE(heard.empty());
    EXPECT_NE(std::find(heard.begin(), heard.end(), "second"), heard.end());
    bool reported = false;
    for (auto& l : heard) reported |= l.find("panel went away") != std::string::npos;
    EXPECT_TRUE(reported);
}

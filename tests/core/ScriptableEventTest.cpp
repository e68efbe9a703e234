/*
 * Exercises ScriptableEvent, a named channel that calls its subscribed listeners and lets them
 * read parameter slots from it. Three listeners share one log, so each test compares a list of
 * strings that shows who was called, in what order and with which values. The main rules are one
 * entry per listener, subscription order, slots that persist between calls, and a listener list
 * that may change while it is being walked.
 */
#include "game/core/ScriptableEvent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Talvik::ScriptableEvent;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Logs its name, the channel's name and two of the slots, so "a@kill:T3" means that a was called
// with Parameter true and IntParameter 3. The optional follow-up runs after the entry is written,
// which lets a test change the subscriptions in the middle of an Invoke.
struct Listener : ScriptableEvent::IListener {
    Listener(std::vector<std::string>& log, std::string name) : log(&log), name(std::move(name)) {}
    void OnEvent(ScriptableEvent& e) override {
        log->push_back(name + "@" + e.name() + (e.Parameter ? ":T" : ":F") + std::to_string(e.IntParameter));
        if (then) then(e);
    }
    std::vector<std::string>* log;
    std::string name;
    std::function<void(ScriptableEvent&)> then;
};

class ScriptableEventTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    ScriptableEvent channel{"kill"};
    Listener a{log, "a"}, b{log, "b"}, c{log, "c"};
};

TEST_F(ScriptableEventTest, ListenersAreCalledInSubscriptionOrderOnceEach) {
    channel.Subscribe(&b);
    channel.Subscribe(&a);
    channel.Subscribe(&b); // a second subscription leaves one entry
    channel.Subscribe(nullptr);
    EXPECT_EQ(channel.listenerCount(), 2u);
    channel.Invoke();
    EXPECT_THAT(log, ElementsAre("b@kill:F0", "a@kill:F0"));
}

TEST_F(ScriptableEventTest, OneUnsubscribeRemovesCompletelyAndResubscribingMovesToTheEnd) {
    for (auto* l : {&a, &b, &c}) channel.Subscribe(l);
    // Adds no second entry, which is why the single Unsubscribe below is enough to remove a.
    channel.Subscribe(&a);
    channel.Unsubscribe(&a);
    channel.Invoke();
    EXPECT_THAT(log, ElementsAre("b@kill:F0", "c@kill:F0"));
    log.clear();
    channel.Subscribe(&a);
    channel.Unsubscribe(&b);
    channel.Unsubscribe(&b); // not subscribed: nothing happens
    channel.Invoke();
    EXPECT_THAT(log, ElementsAre("c@kill:F0", "a@kill:F0"));
}

TEST_F(ScriptableEventTest, SlotsKeepTheirLastValue) {
    channel.Subscribe(&a);
    channel.Parameter = true;
    channel.IntParameter = 3;
    channel.FloatParameter = 1.5f;
    channel.Invoke();
    channel.Invoke();
    EXPECT_THAT(log, ElementsAre("a@kill:T3", "a@kill:T3"));
    EXPECT_FLOAT_EQ(channel.FloatParameter, 1.5f);
}

TEST_F(ScriptableEventTest, NoListenersDoesNothing) {
    channel.Invoke();
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(ScriptableEventTest, ListenersChangingTheListDuringInvokeAreSafe) {
    for (auto* l : {&a, &b, &c}) channel.Subscribe(l);
    std::vector<Listener> extra;
    // The channel is handed the addresses of these elements, so they must not move; reserving all
    // eight rules out a reallocation.
    extra.reserve(8);
    for (int i = 0; i < 8; ++i) extra.emplace_back(log, "x" + std::to_string(i));
    // a makes the list grow (forcing a reallocation) and takes c out; b leaves by itself.
    a.then = [&](ScriptableEvent& e) {
        for (auto& x : extra) e.Subscribe(&x);
        e.Unsubscribe(&c);
    };
    b.then = [&](ScriptableEvent& e) { e.Unsubscribe(&b); };
    channel.Invoke();
    EXPECT_THAT(log, ElementsAre("a@kill:F0", "b@kill:F0")) << "c left before its turn; newcomers wait";
    a.then = nullptr;
    log.clear();
    channel.Invoke();
    // Listener a and the eight newcomers make nine. Both b and c left during the first Invoke.
    ASSERT_EQ(log.size(), 9u);
    EXPECT_EQ(log.front(), "a@kill:F0");
    EXPECT_EQ(log.back(), "x7@kill:F0");
}

} // namespace

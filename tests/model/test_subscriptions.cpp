/*
 * Tests the subscription types. Subscribers calls its callbacks in key order and then in
 * subscription order. Each Subscription handle keeps its callback registered until the handle is
 * reset, moved from, assigned over or destroyed. Subscribing or unsubscribing during a
 * notification takes effect at the next notification, and a handle may outlive the list it came
 * from. An Event drops notifications while any of its Block guards lives, nested guards included.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/subscriptions.h"

namespace velmora {
namespace {

enum class Order { First, Second, Third };

TEST(Subscriptions, RunInKeyOrderThenSubscriptionOrderWhileTheirHandlesLive)
{
    Subscribers<Order, int> subscribers;
    std::vector<std::string> calls;
    // record builds a callback that appends its name followed by the notified value, so callback
    // "a" called by Notify(1) records "a1".
    auto record = [&](std::string name) { return [&calls, name](int value) { calls.push_back(name + std::to_string(value)); }; };
    Subscription third = subscribers.Subscribe(Order::Third, record("c"));
    Subscription firstA = subscribers.Subscribe(Order::First, record("a"));
    // Held in a unique_ptr so that reset() can destroy the handle in the middle of the test, which
    // shows that destroying a handle ends its subscription.
    auto firstB = std::make_unique<Subscription>(subscribers.Subscribe(Order::First, record("b")));
    subscribers.Notify(1);
    // Third was subscribed first but runs last because the key decides first; a runs before b only
    // because it was subscribed earlier under the same key.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1"}));

    firstB.reset();
    Subscription moved = std::move(third);
    // The callback "c" still runs after the move, now owned by moved, while the moved-from handle
    // reports itself inactive.
    EXPECT_FALSE(third.Active());
    calls.clear();
    subscribers.Notify(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "c2"}));

    moved.Reset();
    firstA = Subscription();  // assigning over a handle ends what it held
    calls.clear();
    subscribers.Notify(3);
    EXPECT_TRUE(calls.empty());
    // Count reaches zero because every handle was ended by Reset, by assignment or by destruction.
    EXPECT_EQ(subscribers.Count(), 0u);
}

TEST(Subscriptions, ChangesDuringANotificationAreSafe)
{
    Subscribers<Order> subscribers;
    std::vector<std::string> calls;
    Subscription second, late;
    // The first ends the second's subscription and its own, and subscribes a late one.
    Subscription first = subscribers.Subscribe(Order::First, [&] {
        calls.push_back("first");
        second.Reset();
        first.Reset();
        // The late subscription is made during the notification, but the expected calls show it
        // runs only from the next Notify.
        late = subscribers.Subscribe(Order::Third, [&] { calls.push_back("late"); });
    });
    second = subscribers.Subscribe(Order::Second, [&] { calls.push_back("second"); });
    subscribers.Notify();
    // second would have run after first in this same notification, yet the Reset inside first
    // prevents it.
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    subscribers.Notify();
    // first ended its own subscription, so only the late one runs now.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(Subscriptions, AHandleMayOutliveWhatItSubscribedTo)
{
    Subscription handle;
    {
        Subscribers<Order> subscribers;
        handle = subscribers.Subscribe(Order::First, [] {});
    }
    // The Subscribers list is already destroyed here, and the test requires Reset to complete and
    // leave the handle inactive.
    handle.Reset();
    EXPECT_FALSE(handle.Active());
}

TEST(Subscriptions, ABlockedEventDropsItsNotifications)
{
    Event<const std::string&> event;
    std::vector<std::string> seen;
    Subscription subscription = event.Subscribe([&](const std::string& text) { seen.push_back(text); });
    event.Notify("one");
    {
        auto outer = event.Block();
        {
            auto inner = event.Block();
            event.Notify("two");
        }
        // Still dropped: the outer guard lives on after the inner one has ended.
        event.Notify("three");
    }
    event.Notify("four");
    EXPECT_EQ(seen, (std::vector<std::string>{"one", "four"}));
}

}  // namespace
}  // namespace velmora

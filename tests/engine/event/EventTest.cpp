/*
 * Exercises handler lists that change at awkward moments: removal of something absent, edits from
 * inside a running handler, nested raises and engine resets. Handlers are added either as an
 * object with a method or as a lambda, whose Subscription is the key for removing it. The tests
 * record calls in local vectors or counters and compare them after each raise.
 */
#include "engine/event/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Trovask::Engine;

namespace {

struct Listener {
    std::vector<int> got;
    void On(int v) { got.push_back(v); }
    // Stores the negated value, so a call to the wrong method would be visible in the results.
    void Other(int v) { got.push_back(-v); }
};

} // namespace

TEST(Event, RemovingAnAbsentHandlerDoesNothing)
{
    Event<int> e;
    Listener l;
    e.Remove(&l, &Listener::On);
    // A subscription that this event never handed out is ignored in the same way as an unknown
    // object and method.
    e.Remove(Subscription{42});
    e.Add(&l, &Listener::On);
    e.Remove(&l, &Listener::Other); // same object, other method: not the same handler
    e.Raise(1);
    EXPECT_EQ(l.got, (std::vector<int>{1}));
    e.Remove(&l, &Listener::On);
    e.Raise(2);
    EXPECT_EQ(l.got, (std::vector<int>{1}));
}

TEST(Event, ChangesDuringARaiseAreSafe)
{
    Event<> e;
    std::vector<std::string> order;
    // Both are declared before the handlers because the lambdas capture them by reference and they
    // receive their values only after Add returns.
    Subscription second;
    Subscription third;
    e.Add([&] {
        order.push_back("first");
        e.Remove(second);                                   // removed before its turn: not called
        e.Add([&] { order.push_back("added"); });           // added during the raise: next raise
        for (int i = 0; i < 100; ++i) {                     // growth must not move the running handler
            e.Add([] {});
        }
    });
    second = e.Add([&] { order.push_back("second"); });
    third = e.Add([&] {
        order.push_back("third");
        e.Remove(third); // removing itself while running
    });
    e.Raise();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "third"}));
    order.clear();
    e.Clear();
    e.Add([&] { order.push_back("fresh"); });
    e.Raise();
    EXPECT_EQ(order, (std::vector<std::string>{"fresh"}));
}

TEST(Event, NestedRaisesRunEveryHandlerOncePerRaise)
{
    Event<int> e;
    std::vector<int> seen;
    e.Add([&](int depth) {
        seen.push_back(depth);
        // Raises from 0 down to depth 2, then stops, giving three nested calls of the same
        // handler.
        if (depth < 2) {
            e.Raise(depth + 1);
        }
    });
    e.Raise(0);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

TEST(Event, StaticEventsClearOnEngineReset)
{
    static Event<> announced{StaticEvent};
    int count = 0;
    announced.Add([&] { ++count; });
    Statics::ResetAll();
    announced.Raise();
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(announced.Empty());
}

TEST(Event, RemoveAllDropsEveryHandlerOfAnObject)
{
    Event<int> e;
    Listener a;
    Listener b;
    e.Add(&a, &Listener::On);
    e.Add(&b, &Listener::On);
    // The two handlers of one object surround that of the other, so removal must skip over an
    // entry it has to keep.
    e.Add(&a, &Listener::Other);
    e.RemoveAll(&a);
    e.Raise(5);
    EXPECT_TRUE(a.got.empty());
    EXPECT_EQ(b.got, (std::vector<int>{5}));
}

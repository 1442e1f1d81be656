/*
 * Tests InputOrder, which holds a pointer press until the page has seen every key press sent
 * before it. on_event passes or holds each event and counts the key presses sent, and
 * on_page_count reports whether the page's count covers them. The release helper then delivers
 * held events in order while may_release allows, calling all_released once the queue is empty.
 * give_up adopts the page's count, and on_page_loaded starts counting again for a new document.
 */
#include <gtest/gtest.h>

#include <deque>

#include "framework/input_order.hpp"

using namespace morquil::framework;
using K = InputKind;

namespace {
// Delivers what the rule lets go, in order, as the platform layer does.
std::deque<K> release(InputOrder& order, std::deque<K>& held) {
    std::deque<K> delivered;
    // Stops at the first event the rule keeps, so everything behind it stays held and the order is
    // kept.
    while (!held.empty() && order.may_release(held.front())) {
        delivered.push_back(held.front());
        held.pop_front();
    }
    // all_released is called only when the queue has emptied, not after a partial release.
    if (held.empty()) order.all_released();
    return delivered;
}
}  // namespace

TEST(InputOrder, AClickWithNoKeyOnItsWayPasses) {
    InputOrder order;
    // No key was sent yet, so the click passes.
    EXPECT_EQ(order.on_event(K::pointer_press), InputVerdict::pass);
    EXPECT_EQ(order.on_event(K::other), InputVerdict::pass);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(order.on_event(K::key_press), InputVerdict::pass);
    EXPECT_TRUE(order.on_page_count(3));
    // The three keys pass, and once the page reports 3 a new click passes too.
    EXPECT_EQ(order.on_event(K::pointer_press), InputVerdict::pass) << "every key sent was seen";
}

TEST(InputOrder, AClickAfterKeysNotYetSeenWaitsWithEverythingAfterIt) {
    InputOrder order;
    for (int i = 0; i < 20; ++i) ASSERT_EQ(order.on_event(K::key_press), InputVerdict::pass);
    // Twenty keys are sent and none is confirmed, so the click is held, and every event after it,
    // keys included, is held behind it.
    ASSERT_EQ(order.on_event(K::pointer_press), InputVerdict::hold);
    EXPECT_TRUE(order.waiting_for_page());
    EXPECT_EQ(order.keys_sent(), 20u);
    std::deque<K> held{K::pointer_press};
    for (K k : {K::other, K::key_press, K::other}) {
        EXPECT_EQ(order.on_event(k), InputVerdict::hold);
        held.push_back(k);
    }

    EXPECT_FALSE(order.on_page_count(15));  // five keys still on their way
    EXPECT_TRUE(release(order, held).empty());
    EXPECT_TRUE(order.on_page_count(20));
    // With the page's count at 20, all four held events go out in their original order.
    EXPECT_EQ(release(order, held), (std::deque<K>{K::pointer_press, K::other, K::key_press, K::other}));
    EXPECT_EQ(order.keys_sent(), 21u) << "the held key counts once delivered";
    // Delivering the held key raised keys_sent to 21, so a click now waits for a page count of 21.
    EXPECT_EQ(order.on_event(K::pointer_press), InputVerdict::hold) << "that key is not seen yet";
}

TEST(InputOrder, AHeldClickBehindAHeldKeyWaitsAgain) {
    InputOrder order;
    ASSERT_EQ(order.on_event(K::key_press), InputVerdict::pass);
    ASSERT_EQ(order.on_event(K::pointer_press), InputVerdict::hold);
    ASSERT_EQ(order.on_event(K::key_press), InputVerdict::hold);
    ASSERT_EQ(order.on_event(K::pointer_press), InputVerdict::hold);
    std::deque<K> held{K::pointer_press, K::key_press, K::pointer_press};

    ASSERT_TRUE(order.on_page_count(1));
    // Release stops at the second click: the key just delivered makes 2 sent while the page has
    // seen only 1.
    EXPECT_EQ(release(order, held), (std::deque<K>{K::pointer_press, K::key_press}));
    EXPECT_TRUE(order.waiting_for_page());
    EXPECT_EQ(order.on_event(K::other), InputVerdict::hold) << "still behind the second click";
    held.push_back(K::other);
    ASSERT_TRUE(order.on_page_count(2));
    EXPECT_EQ(release(order, held), (std::deque<K>{K::pointer_press, K::other}));
    EXPECT_EQ(order.on_event(K::pointer_press), InputVerdict::pass);
}

TEST(InputOrder, GivingUpTakesThePagesCountSoLaterClicksAreNotDelayed) {
    InputOrder order;
    for (int i = 0; i < 4; ++i) ASSERT_EQ(order.on_event(K::key_press), InputVerdict::pass);
    ASSERT_EQ(order.on_event(K::pointer_press), InputVerdict::hold);
    std::deque<K> held{K::pointer_press};
    EXPECT_FALSE(order.on_page_count(3));  // one key went where the page's count does not see it
    // give_up(3) takes the page's 3 as the sent count, so the count now covers it, the click is
    // let go, and later clicks pass.
    order.give_up(3);
    EXPECT_EQ(release(order, held), (std::deque<K>{K::pointer_press}));
    EXPECT_EQ(order.on_event(K::pointer_press), InputVerdict::pass);
}

TEST(InputOrder, ANewDocumentCountsFromZero) {
    InputOrder order;
    for (int i = 0; i < 4; ++i) ASSERT_EQ(order.on_event(K::key_press), InputVerdict::pass);
    // After a new document the four earlier keys no longer count, so the next click passes. One
    // new key then makes a click wait: a count of 0 does not cover it, and any count of at least 1
    // does.
    order.on_page_loaded();
    EXPECT_EQ(order.on_event(K::pointer_press), InputVerdict::pass);
    ASSERT_EQ(order.on_event(K::key_press), InputVerdict::pass);
    ASSERT_EQ(order.on_event(K::pointer_press), InputVerdict::hold);
    EXPECT_FALSE(order.on_page_count(0));
    EXPECT_TRUE(order.on_page_count(7)) << "a count above what was sent covers it";
}

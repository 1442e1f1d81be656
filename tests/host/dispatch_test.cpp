/*
 * Tests how app::dispatch_app_command routes a command by its exact name and runs velm_request on
 * a task pool, answering each call exactly once. It also covers that pool and the shared
 * Responder. The Fixture builds invocations whose responder records, under a mutex, how many
 * answers came, on which thread and with what value, then wakes wait_answers. The state it hands
 * out has a VelmSessions registered unless a test replaces it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <latch>
#include <memory>
#include <mutex>
#include <thread>

#include "app/dispatch.hpp"
#include "app/velm.hpp"

using namespace morquil;
using nlohmann::json;

namespace {

struct Fixture {
    std::shared_ptr<framework::ManagedState> state = std::make_shared<framework::ManagedState>();
    std::shared_ptr<framework::TaskPool> pool = std::make_shared<framework::TaskPool>(2);
    std::mutex mutex;
    std::condition_variable done;
    int answers = 0;
    std::thread::id answered_on;
    json last;

    // Registering the session state here is what the missing-state test undoes by replacing state
    // before building its invocation.
    Fixture() { EXPECT_TRUE(state->manage(std::make_shared<velm::VelmSessions>())); }

    framework::Invocation invocation(std::string command, json args = json::object()) {
        framework::Invocation inv;
        inv.command = std::move(command);
        inv.args = std::move(args);
        inv.app = framework::AppHandle{state, pool};
        inv.responder = framework::Responder([this](Result<json> r) {
            const std::lock_guard lock(mutex);
            ++answers;
            answered_on = std::this_thread::get_id();
            // A success is kept as its JSON value and an error as its message string, so tests can
            // tell them apart by type.
            last = r ? r.value() : json(r.error().message);
            done.notify_all();
        });
        return inv;
    }
    bool wait_answers(int n) {
        std::unique_lock lock(mutex);
        // The wait is bounded at 40 seconds, so a lost answer fails the test instead of hanging
        // it. The predicate also guards against spurious wake-ups.
        return done.wait_for(lock, std::chrono::seconds(40), [&] { return answers >= n; });
    }
};

}  // namespace

TEST(Dispatch, OnlyTheExactNameIsHandled) {
    Fixture f;
    for (const char* name : {"Velm_request", "velm_request ", " velm_request", "velm_requesT", "velm-request",
                             "velm_request\n", "plugin:velm|request", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(app::dispatch_app_command(f.invocation(name)));
    }
    EXPECT_EQ(f.answers, 0);  // an unhandled call is left to the bridge's refusal
}

TEST(Dispatch, VelmRequestRunsAsATaskAndAnswersOnce) {
    Fixture f;
    // Arguments the command cannot read: answered with its message, off the calling thread.
    EXPECT_TRUE(app::dispatch_app_command(f.invocation("velm_request", json::object())));
    ASSERT_TRUE(f.wait_answers(1));
    EXPECT_NE(f.answered_on, std::this_thread::get_id());
    EXPECT_TRUE(f.last.is_string());
    // The pause gives a second answer time to arrive before the count is checked again.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(f.answers, 1);
}

// Regression: a finished task held the last reference to its pool once the caller let go, so the
// pool was destroyed on its own worker, whose join of itself ended the process.
TEST(Dispatch, AFinishedTaskDoesNotKeepItsPoolAlive) {
    Fixture f;
    const std::weak_ptr<framework::TaskPool> pool = f.pool;
    EXPECT_TRUE(app::dispatch_app_command(f.invocation("velm_request", json::object())));
    ASSERT_TRUE(f.wait_answers(1));
    // Once the answer has come, the fixture's pointer should be the only owner left. The weak
    // pointer expiring shows the finished task kept no reference to the pool.
    f.pool.reset();
    EXPECT_TRUE(pool.expired());
}

TEST(Dispatch, WithoutTheSessionStateTheCallStillGetsAnAnswer) {
    Fixture f;
    // The new state has nothing registered, and the invocation takes this state, so the answer
    // must be the message saying the session state is not registered.
    f.state = std::make_shared<framework::ManagedState>();
    EXPECT_TRUE(app::dispatch_app_command(f.invocation("velm_request", {{"sessionId", "s"}})));
    ASSERT_TRUE(f.wait_answers(1));
    EXPECT_EQ(f.last, json("El estado de sesiones VELM no está registrado."));
}

TEST(TaskPool, TasksRunAtTheSameTime) {
    framework::TaskPool pool(2);
    std::latch both(2);
    std::atomic<int> finished{0};
    for (int i = 0; i < 2; ++i) {
        pool.spawn([&] {
            both.arrive_and_wait();  // returns only when the other task runs too
            ++finished;
        });
    }
    // Polls up to 400 times at 10 ms, about four seconds. If the pool ran the two tasks one after
    // the other, the latch could not open, finished would stay below 2 and the check would fail.
    for (int i = 0; i < 400 && finished < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(finished, 2);
}

TEST(Responder, AnswersAtMostOnceWhoeverHoldsACopy) {
    int calls = 0;
    const framework::Responder a([&](Result<json>) { ++calls; });
    // b is a copy of a, and they share one answered state: the first resolve wins, the later
    // reject returns false, and the callback runs once.
    const framework::Responder b = a;
    EXPECT_TRUE(a.resolve(1));
    EXPECT_FALSE(b.reject("late"));
    EXPECT_TRUE(b.answered());
    EXPECT_EQ(calls, 1);
}

/*
 * Tests startup pieces: a ManagedState holds one value per type, a worker thread is created with
 * the requested large stack, and the context is built on that thread. It also checks the error
 * reported when a thread cannot be created.
 */
#include <gtest/gtest.h>

#include <pthread.h>

#include <cstring>

#include "app/context_thread.hpp"
#include "framework/builder.hpp"

using namespace morquil;

namespace {
// An empty type used only as a key for ManagedState.
struct Sessions {};

// Touches most of a large frame, which a 1 MiB stack cannot hold.
[[gnu::noinline]] int use_stack(std::size_t bytes) {
    std::vector<char> guard;  // keeps the compiler from proving the frame unused
    // alloca takes the whole block from the calling thread's stack, so a stack smaller than bytes
    // overflows here.
    char* frame = static_cast<char*>(__builtin_alloca(bytes));
    std::memset(frame, 1, bytes);
    int sum = 0;
    // Every byte is 1 and one byte is read per 4096, so 6 MiB gives 1536.
    for (std::size_t i = 0; i < bytes; i += 4096) sum += frame[i];
    return sum + static_cast<int>(guard.size());
}
}  // namespace

TEST(Startup, SecondStateOfOneTypeIsRefused) {
    framework::ManagedState state;
    EXPECT_TRUE(state.manage(std::make_shared<Sessions>()));
    const auto second = state.manage(std::make_shared<Sessions>());
    ASSERT_FALSE(second);
    // The error names the type as the compiler spells it, anonymous namespace included.
    EXPECT_EQ(second.error().message, "state for type '(anonymous namespace)::Sessions' is already being managed");
    EXPECT_TRUE(state.manage(std::make_shared<int>(1)));  // another type is fine
    EXPECT_NE(state.get<Sessions>(), nullptr);
    EXPECT_EQ(state.get<double>(), nullptr);
}

TEST(Startup, ContextThreadHasAnEightMebibyteStack) {
    std::size_t stack = 0;
    int sum = 0;
    const auto ran = app::run_on_thread_with_stack(
        [&] {
            pthread_attr_t attr;
            pthread_getattr_np(pthread_self(), &attr);
            pthread_attr_getstacksize(&attr, &stack);
            pthread_attr_destroy(&attr);
            // 6 MiB fits under the 8 MiB stack; a sum of 1536 = 6 * 256 shows every sampled byte
            // was written and read.
            sum = use_stack(6u * 1024u * 1024u);
        },
        app::kContextStackBytes, app::kContextThreadName);
    ASSERT_TRUE(ran);
    EXPECT_EQ(app::kContextStackBytes, 8388608u);
    EXPECT_GE(stack, app::kContextStackBytes);
    EXPECT_EQ(sum, 6 * 256);
}

TEST(Startup, ContextIsBuiltOnTheContextThread) {
    // An empty asset store is enough to build a context.
    const auto ctx = app::build_context_on_thread(assets::PageAssetStore(std::span<const assets::AssetEntry>{}));
    ASSERT_TRUE(ctx);
    EXPECT_EQ(ctx->config.product_name, "Morquil");
}

TEST(Startup, ThreadThatCannotStartIsReported) {
    // A stack below the system minimum cannot be set.
    const auto ran = app::run_on_thread_with_stack([] {}, 1, "x");
    ASSERT_FALSE(ran);
    EXPECT_TRUE(ran.error().message.starts_with("unable to create thread with 8MiB stack: "));
}

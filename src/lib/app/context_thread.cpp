/*
 * Runs a function on a pthread created with a chosen stack size and blocks until that thread ends.
 * build_context_on_thread uses this to run build_app_context, turning any exception into an error
 * Result. Every outcome, including a thread that could not start, therefore reaches the caller as
 * a value.
 */
#include "app/context_thread.hpp"

#include <pthread.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

namespace morquil::app {

namespace {

// Points at objects on the caller's stack. They stay valid because run_on_thread_with_stack joins
// the thread before it returns.
struct Job {
    const std::function<void()>* work;
    const char* name;
};

void* thread_main(void* data) {
    const auto& job = *static_cast<Job*>(data);
    // The name is set only when one is given. The return value is ignored, so a name longer than
    // Linux allows simply leaves the thread unnamed.
    if (job.name) pthread_setname_np(pthread_self(), job.name);
    (*job.work)();
    return nullptr;
}

class ThreadAttr {
public:
    ThreadAttr() { ok_ = pthread_attr_init(&attr_) == 0; }
    ~ThreadAttr() {
        if (ok_) pthread_attr_destroy(&attr_);
    }
    ThreadAttr(const ThreadAttr&) = delete;
    ThreadAttr& operator=(const ThreadAttr&) = delete;
    // Null when pthread_attr_init failed; the caller then reports ENOMEM.
    pthread_attr_t* get() { return ok_ ? &attr_ : nullptr; }

private:
    pthread_attr_t attr_{};
    bool ok_ = false;
};

// The message says 8MiB whatever stack size was asked for. run() tells thread failures apart by
// its "unable to create thread" prefix.
Error thread_error(int code) {
    return make_error(ErrorCode::internal, std::string("unable to create thread with 8MiB stack: ") + std::strerror(code));
}

}  // namespace

Result<void> run_on_thread_with_stack(const std::function<void()>& work, std::size_t stack_bytes, const char* name) {
    ThreadAttr attr;
    if (!attr.get()) return thread_error(ENOMEM);
    if (const int rc = pthread_attr_setstacksize(attr.get(), stack_bytes); rc != 0) return thread_error(rc);
    Job job{&work, name};
    pthread_t thread{};
    if (const int rc = pthread_create(&thread, attr.get(), thread_main, &job); rc != 0) return thread_error(rc);
    // The join keeps job and work alive for the thread's whole life, and it makes result safe to
    // read afterwards.
    pthread_join(thread, nullptr);
    return {};
}

Result<config::AppContext> build_context_on_thread(assets::PageAssetStore assets, std::size_t stack_bytes) {
    std::optional<Result<config::AppContext>> result;
    const std::function<void()> work = [&] {
        try {
            result.emplace(config::build_app_context(assets));
        } catch (const std::exception& e) {
            result.emplace(make_error(ErrorCode::internal, e.what()));
        } catch (...) {
            result.emplace(make_error(ErrorCode::internal, "unknown failure"));
        }
    };
    if (auto ran = run_on_thread_with_stack(work, stack_bytes, kContextThreadName); !ran) return ran.error();
    // All three paths of work set result, so an empty result means the work returned some other
    // way.
    if (!result) return make_error(ErrorCode::internal, "the context thread ended without a result");
    return std::move(*result);
}

}  // namespace morquil::app

/*
 * Feeds each of the view's input events to the framework's InputOrder, which lets it pass or makes
 * it wait. Held events are copied and queued, and the page's key count is read by evaluation in
 * the private world, again every few milliseconds, until the order lets the queue go or the page
 * stops making progress for the wait limit; release then replays them through gtk_main_do_event.
 * Stamps of recent keys let the view's second pass of a key be told apart from a new one. At most
 * one evaluation or retry timer is pending at a time, and the destructor cancels both.
 */
#include "platform/gtk/gtk_input_order.hpp"

#include <optional>
#include <string>

#include "assets/page_request.hpp"

namespace morquil::platform::gtk {

namespace {

using framework::InputKind;

// The counter lives in its own script world, so the page's scripts neither see nor reset it.
constexpr const char* kWorld = "morquil-input-order";
// Registered at document start in the capture phase on the window, so it counts each keydown
// before listeners further down can stop the event.
constexpr const char* kCounterScript =
    "(() => { let seen = 0; addEventListener('keydown', () => { seen += 1; }, true);"
    " globalThis.morquilKeysSeen = () => seen; })();";
constexpr const char* kReadCount = "morquilKeysSeen()";
// Past this without a further key seen, held events go on whatever the page's count says: a slow
// page is better than a window that seems to ignore clicks. A page still taking its keys, however
// slowly, is waited for: giving up on it would put its last keys in the field the click focuses.
constexpr gint64 kWaitLimitUs = 1'000'000;
// While answers still fall short, the page is asked again after this many milliseconds.
constexpr guint kAskAgainMs = 4;
// Only the latest 64 key stamps are kept for spotting a second pass; older ones are dropped.
constexpr std::size_t kRecentKeys = 64;

// Double and triple clicks and touch starts count as pointer presses; releases, motion, scrolling
// and later touch steps count as other input.
std::optional<InputKind> input_kind(const GdkEvent* event) {
    switch (event->type) {
        case GDK_KEY_PRESS:
            return InputKind::key_press;
        case GDK_BUTTON_PRESS:
        case GDK_2BUTTON_PRESS:
        case GDK_3BUTTON_PRESS:
        case GDK_TOUCH_BEGIN:
            return InputKind::pointer_press;
        case GDK_KEY_RELEASE:
        case GDK_BUTTON_RELEASE:
        case GDK_MOTION_NOTIFY:
        case GDK_SCROLL:
        case GDK_TOUCH_UPDATE:
        case GDK_TOUCH_END:
        case GDK_TOUCH_CANCEL:
            return InputKind::other;
        default:
            return std::nullopt;  // focus, crossing, drawing…: not the user's input to the page
    }
}

bool is_key(const GdkEvent* event) { return event->type == GDK_KEY_PRESS || event->type == GDK_KEY_RELEASE; }

}  // namespace

InputOrdering::InputOrdering(WebKitWebView* view, WebKitUserContentManager* content)
    : view_(GObjectPtr<WebKitWebView>::retain(view)), cancel_(GObjectPtr<GCancellable>::adopt(g_cancellable_new())) {
    // Injected only into top frames from the program's own origin, at document start, so the count
    // begins with each document.
    const std::string allow = std::string(assets::kPageOrigin) + "/*";
    const gchar* allow_list[] = {allow.c_str(), nullptr};
    const std::unique_ptr<WebKitUserScript, decltype(&webkit_user_script_unref)> script(
        webkit_user_script_new_for_world(kCounterScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                         WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kWorld, allow_list, nullptr),
        &webkit_user_script_unref);
    webkit_user_content_manager_add_script(content, script.get());
    event_handler_ = connect<&InputOrdering::on_event>(view, "event", this);
    load_handler_ = connect<&InputOrdering::on_load>(view, "load-changed", this);
}

InputOrdering::~InputOrdering() {
    // Cancelling first makes a pending evaluation's callback return without touching this object;
    // the retry timer is then removed.
    g_cancellable_cancel(cancel_.get());
    if (retry_) g_source_remove(retry_);
    g_signal_handler_disconnect(view_.get(), event_handler_);
    g_signal_handler_disconnect(view_.get(), load_handler_);
}

gboolean InputOrdering::on_event(GtkWidget*, GdkEvent* event) {
    const auto kind = input_kind(event);
    // Events of no interest, and events release is replaying, go on untouched.
    if (!kind || replaying_) return FALSE;
    if (is_key(event) && seen_by_view(event)) return FALSE;  // the view's second pass of one key
    // Only keys that pass are stamped here; held keys are stamped when release replays them.
    if (order_.on_event(*kind) == framework::InputVerdict::pass) {
        if (is_key(event)) remember_key(event);
        return FALSE;
    }
    // The event is copied because GTK frees the original after this handler; TRUE stops its
    // delivery for now.
    held_.push_back({std::unique_ptr<GdkEvent, FreeEvent>(gdk_event_copy(event)), *kind});
    start_waiting();
    return TRUE;  // delivered later, in order
}

void InputOrdering::on_load(WebKitWebView*, WebKitLoadEvent event) {
    // On commit a new document begins with its counter at zero, so the last count seen is reset
    // along with it.
    if (event != WEBKIT_LOAD_COMMITTED) return;
    order_.on_page_loaded();
    last_count_ = 0;
}

void InputOrdering::ask_page() {
    // asking_ stays set until on_count, so start_waiting does not begin a second evaluation
    // meanwhile.
    asking_ = true;
    webkit_web_view_evaluate_javascript(view_.get(), kReadCount, -1, kWorld, nullptr, cancel_.get(),
                                        &InputOrdering::count_answered, this);
}

void InputOrdering::count_answered(GObject* source, GAsyncResult* result, gpointer self) {
    GError* error = nullptr;
    const auto value =
        GObjectPtr<JSCValue>::adopt(webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error));
    const bool cancelled = error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    if (error) g_error_free(error);
    if (cancelled) return;  // the window is going: `self` may be gone
    // A non-number, as from a page without the counter script, counts as no answer; a zero or
    // negative count becomes 0.
    const bool answered = value.get() && jsc_value_is_number(value.get());
    const double seen = answered ? jsc_value_to_double(value.get()) : 0;
    static_cast<InputOrdering*>(self)->on_count(seen > 0 ? static_cast<std::uint64_t>(seen) : 0, answered);
}

gboolean InputOrdering::ask_again(gpointer self) {
    auto* ordering = static_cast<InputOrdering*>(self);
    // retry_ is cleared first: the source ends by returning G_SOURCE_REMOVE, so its id must not be
    // removed again.
    ordering->retry_ = 0;
    ordering->ask_page();
    return G_SOURCE_REMOVE;
}

void InputOrdering::on_count(std::uint64_t seen, bool answered) {
    asking_ = false;
    if (!answered) {
        order_.give_up(order_.keys_sent());  // no counter in this page: nothing to wait for
    } else if (!order_.on_page_count(seen)) {
        const gint64 now = g_get_monotonic_time();
        if (seen > last_count_) waiting_since_us_ = now;  // the page is still at work on them
        last_count_ = seen;
        if (now - waiting_since_us_ < kWaitLimitUs) {
            retry_ = g_timeout_add(kAskAgainMs, &InputOrdering::ask_again, this);
            return;
        }
        order_.give_up(seen);
    }
    release();
}

void InputOrdering::release() {
    // Events leave in arrival order, stopping at the first one the order does not yet allow.
    while (!held_.empty() && order_.may_release(held_.front().kind)) {
        Held next = std::move(held_.front());
        held_.pop_front();
        // A released key is stamped before its replay, so the view's later second pass of it is
        // skipped by on_event.
        if (is_key(next.event.get())) remember_key(next.event.get());
        // replaying_ lets on_event pass the event straight on during its synchronous delivery.
        replaying_ = true;
        gtk_main_do_event(next.event.get());
        replaying_ = false;
    }
    // Events left behind start another wait for the page.
    if (held_.empty()) order_.all_released();
    else start_waiting();
}

void InputOrdering::start_waiting() {
    if (!order_.waiting_for_page() || asking_ || retry_) return;  // not needed, or already asking
    // The wait limit is counted from the first question of this wait.
    waiting_since_us_ = g_get_monotonic_time();
    ask_page();
}

void InputOrdering::remember_key(const GdkEvent* event) {
    recent_keys_.push_back({event->type, event->key.time, event->key.hardware_keycode});
    if (recent_keys_.size() > kRecentKeys) recent_keys_.pop_front();
}

// A key is the view's second pass when its type, time and hardware keycode all match one of the
// recent stamps.
bool InputOrdering::seen_by_view(const GdkEvent* event) const {
    const KeyStamp stamp{event->type, event->key.time, event->key.hardware_keycode};
    for (const auto& recent : recent_keys_) {
        if (recent == stamp) return true;
    }
    return false;
}

}  // namespace morquil::platform::gtk

#pragma once

// Holds a pointer press (and every input event after it) that comes while typed keys are still on
// their way to the page, and replays them once the page has seen those keys (framework/input_order
// says why). The page's count of keys seen is kept by a small script in a script world of its own,
// out of the page's reach, and read with an asynchronous evaluation.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdint>
#include <deque>
#include <memory>

#include "framework/input_order.hpp"
#include "platform/gtk/gobject_ptr.hpp"

namespace morquil::platform::gtk {

class InputOrdering {
public:
    InputOrdering(WebKitWebView* view, WebKitUserContentManager* content);
    ~InputOrdering();
    InputOrdering(const InputOrdering&) = delete;
    InputOrdering& operator=(const InputOrdering&) = delete;

private:
    struct FreeEvent {
        void operator()(GdkEvent* event) const { gdk_event_free(event); }
    };
    struct Held {
        std::unique_ptr<GdkEvent, FreeEvent> event;
        framework::InputKind kind;
    };
    // A key event as the view was given it: the view sends a key the page left unhandled through
    // GTK once more (to the window's shortcuts), and that second pass is not a new key.
    struct KeyStamp {
        GdkEventType type;
        guint32 time;
        guint16 keycode;
        bool operator==(const KeyStamp&) const = default;
    };

    gboolean on_event(GtkWidget*, GdkEvent* event);
    void on_load(WebKitWebView*, WebKitLoadEvent event);
    void ask_page();
    static void count_answered(GObject* source, GAsyncResult* result, gpointer self);
    static gboolean ask_again(gpointer self);
    void on_count(std::uint64_t seen, bool answered);
    void release();
    // Starts asking the page for its count when the held events wait for it and nobody asks yet.
    void start_waiting();
    void remember_key(const GdkEvent* event);
    [[nodiscard]] bool seen_by_view(const GdkEvent* event) const;

    GObjectPtr<WebKitWebView> view_;
    framework::InputOrder order_;
    std::deque<Held> held_;
    std::deque<KeyStamp> recent_keys_;
    GObjectPtr<GCancellable> cancel_;
    gint64 waiting_since_us_ = 0;  // when the page last showed progress to the held events
    std::uint64_t last_count_ = 0;  // the page's count at its last answer
    guint retry_ = 0;
    bool asking_ = false;
    bool replaying_ = false;
    gulong event_handler_ = 0;
    gulong load_handler_ = 0;
};

}  // namespace morquil::platform::gtk

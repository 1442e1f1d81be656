// The test build's driver channel: one JSON request per line on standard input, one JSON answer or
// event per line on standard output. Compiled only into morquil-selftest.

#include "platform/gtk/self_test.hpp"

#include <cstdio>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/gtk/gobject_ptr.hpp"
#include "platform/gtk/gtk_dialogs.hpp"

namespace morquil::platform::gtk {

namespace {

using nlohmann::json;

// Dumps with indent -1, which gives compact output with no line breaks, so each message is exactly
// one line. The replace handler turns invalid UTF-8 in titles or URIs into replacement characters
// instead of throwing. The flush sends every line at once, so the driver never waits on the stdout
// buffer.
void emit(const json& line) {
    const std::string text = line.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

class Driver final : public SelfTest {
public:
    // Wraps file descriptor 0 in a channel and watches it on the default main context, so on_input
    // runs on the GTK main thread for each line. "ready" is sent only after the watch exists, so a
    // driver that answers it at once is already heard.
    Driver(GtkWindow* window, WebKitWebView* view, GtkDialogs& dialogs)
        : window_(window), view_(view), dialogs_(dialogs) {
        channel_ = g_io_channel_unix_new(0);
        g_io_add_watch(channel_, GIOCondition(G_IO_IN | G_IO_HUP), &Driver::on_input, this);
        emit({{"event", "ready"}});
    }
    ~Driver() override { g_io_channel_unref(channel_); }

    // A null URI is sent as an empty string, because a std::string cannot be built from a null
    // pointer.
    void note_load_finished(const char* uri) override { emit({{"event", "load-finished"}, {"uri", uri ? uri : ""}}); }
    void note_download(const std::string& path) override { emit({{"event", "download"}, {"path", path}}); }
    void note_external(const char* uri) override { emit({{"event", "external"}, {"uri", uri ? uri : ""}}); }
    void note_raised() override { emit({{"event", "raised"}}); }
    void note_storage_room(bool room) override { emit({{"event", "storage-room"}, {"room", room}}); }

private:
    // Carries a request's id across the asynchronous JavaScript call. eval releases it to WebKit
    // as user data, and on_eval_done takes ownership back.
    struct EvalCall {
        json id;
    };

    // Reads one line per wakeup, and GCharPtr frees it on every path. A read at EOF removes the
    // watch, so nothing more is read. A hang-up without pending input also ends it. Other
    // statuses, such as G_IO_STATUS_AGAIN, keep watching.
    static gboolean on_input(GIOChannel* channel, GIOCondition condition, gpointer self) {
        auto* driver = static_cast<Driver*>(self);
        if (condition & G_IO_IN) {
            gchar* line = nullptr;
            gsize length = 0;
            const auto status = g_io_channel_read_line(channel, &line, &length, nullptr, nullptr);
            const GCharPtr owned(line);
            if (status == G_IO_STATUS_NORMAL && line) driver->handle(line);
            if (status == G_IO_STATUS_EOF) return G_SOURCE_REMOVE;
            return G_SOURCE_CONTINUE;
        }
        return G_SOURCE_REMOVE;  // the driver went away
    }

    void handle(const std::string& line) {
        // Parsing without exceptions turns malformed text into a discarded value. The reply to it
        // carries no id, since none could be read. For example, {"id":7,"op":"window"} is answered
        // with {"id":7,"ok":true,"value":{...}}. The id can be of any JSON type and is echoed back
        // unchanged, or as null when it is absent.
        const json request = json::parse(line, nullptr, false);
        if (request.is_discarded() || !request.is_object()) return emit({{"ok", false}, {"error", "unreadable"}});
        const json id = request.value("id", json());
        const std::string op = request.value("op", "");
        if (op == "eval") return eval(id, request.value("js", ""));
        if (op == "window") return emit({{"id", id}, {"ok", true}, {"value", window_state()}});
        if (op == "dialogs") return emit({{"id", id}, {"ok", true}, {"value", dialog_list()}});
        if (op == "respond") return respond(id, request.value("dialog", 0), request.value("response", "close"));
        if (op == "dismiss") return dismiss_others(id);
        if (op == "print_dialog") {
            return print_dialog(id, request.value("choose_first", false), request.value("press", false));
        }
        if (op == "close") {
            // The reply is written before the window is closed, so it goes out ahead of whatever
            // the close sets off.
            emit({{"id", id}, {"ok", true}});
            gtk_window_close(window_);
            return;
        }
        emit({{"id", id}, {"ok", false}, {"error", "unknown op " + op}});
    }

    void eval(const json& id, const std::string& body) {
        auto call = std::make_unique<EvalCall>(EvalCall{id});
        // Length -1 means the body is read up to its NUL. The call passes no arguments, world or
        // source URI. Its answer comes later, from on_eval_done, so answers to later requests can
        // arrive first; the driver matches them by id.
        webkit_web_view_call_async_javascript_function(view_, body.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
                                                       &Driver::on_eval_done, call.release());
    }

    static void on_eval_done(GObject* source, GAsyncResult* result, gpointer data) {
        // Owned from here, so the EvalCall is freed on both the failure path and the success path.
        std::unique_ptr<EvalCall> call(static_cast<EvalCall*>(data));
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
        if (!value) {
            emit({{"id", call->id}, {"ok", false}, {"error", error ? error->message : "failed"}});
            if (error) g_error_free(error);
            return;
        }
        auto owned = GObjectPtr<JSCValue>::adopt(value);
        // An undefined result stays null. Any other result goes through jsc_value_to_json and back
        // into nlohmann, so a script returning 2+2 answers with value 4.
        json out = nullptr;
        if (!jsc_value_is_undefined(value)) {
            const GCharPtr text(jsc_value_to_json(value, 0));
            if (text.get()) out = json::parse(text.get(), nullptr, false);
        }
        emit({{"id", call->id}, {"ok", true}, {"value", out}});
    }

    json window_state() const {
        json toplevels = json::array();
        GList* windows = gtk_window_list_toplevels();
        for (GList* item = windows; item; item = item->next) {
            auto* w = GTK_WINDOW(item->data);
            // Message dialogs are left out, since the dialogs op reports them. The main window
            // itself is counted here.
            if (!gtk_widget_get_visible(GTK_WIDGET(w)) || GTK_IS_MESSAGE_DIALOG(w)) continue;
            const gchar* title = gtk_window_get_title(w);
            toplevels.push_back(title ? title : "");
        }
        // This frees only the list, not the windows in it.
        g_list_free(windows);
        GtkAllocation view{};
        // Width and height are those of the web view's allocation, not of the window.
        gtk_widget_get_allocation(GTK_WIDGET(view_), &view);
        const gchar* title = gtk_window_get_title(window_);
        const char* uri = webkit_web_view_get_uri(view_);
        return {{"title", title ? title : ""},
                {"width", view.width},
                {"height", view.height},
                {"resizable", gtk_window_get_resizable(window_) == TRUE},
                {"has_icon", gtk_window_get_icon(window_) != nullptr},
                {"uri", uri ? uri : ""},
                {"windows", toplevels}};
    }

    json dialog_list() const {
        json list = json::array();
        // Each entry is keyed by the same number that respond looks up. "text" appears only for
        // boxes that have an entry.
        for (const auto& [number, box] : dialogs_.open_boxes()) {
            json item = {{"id", number},
                         {"title", box.title},
                         {"message", box.message},
                         {"buttons", box.buttons},
                         {"modal", gtk_window_get_modal(GTK_WINDOW(box.widget)) == TRUE}};
            if (box.entry) item["text"] = gtk_entry_get_text(box.entry);
            list.push_back(std::move(item));
        }
        return list;
    }

    // Cancels every other dialog (a print dialog, for instance), as its close box would.
    void dismiss_others(const json& id) {
        int dismissed = 0;
        GList* windows = gtk_window_list_toplevels();
        for (GList* item = windows; item; item = item->next) {
            auto* w = GTK_WINDOW(item->data);
            // The main window, message boxes (left to respond) and hidden windows are skipped.
            // Toplevels that are not GtkDialog are counted out too, so with one open print dialog
            // the value is 1.
            if (w == window_ || GTK_IS_MESSAGE_DIALOG(w) || !gtk_widget_get_visible(GTK_WIDGET(w))) continue;
            if (GTK_IS_DIALOG(w)) {
                gtk_dialog_response(GTK_DIALOG(w), GTK_RESPONSE_CANCEL);
                ++dismissed;
            }
        }
        g_list_free(windows);
        emit({{"id", id}, {"ok", true}, {"value", dismissed}});
    }

    // The first tree view inside a widget (the print dialog's list of printers).
    static GtkTreeView* find_tree_view(GtkWidget* widget) {
        if (GTK_IS_TREE_VIEW(widget)) return GTK_TREE_VIEW(widget);
        if (!GTK_IS_CONTAINER(widget)) return nullptr;
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        GtkTreeView* found = nullptr;
        // The loop stops at the first match, so the search is depth-first in child order.
        for (GList* item = children; item && !found; item = item->next) found = find_tree_view(GTK_WIDGET(item->data));
        g_list_free(children);
        return found;
    }

    // The open print dialog: the printer chosen and the file a print to file would write. With
    // `choose_first`, the first printer of its list is chosen first, as a click on its row does;
    // with `press`, its Print button is pressed afterwards.
    void print_dialog(const json& id, bool choose_first, bool press) {
        GtkWidget* dialog = nullptr;
        GList* windows = gtk_window_list_toplevels();
        for (GList* item = windows; item; item = item->next) {
            auto* w = GTK_WIDGET(item->data);
            // Matches by type name. If several are visible, the last one in the list wins.
            if (gtk_widget_get_visible(w) && std::string(G_OBJECT_TYPE_NAME(w)) == "GtkPrintUnixDialog") dialog = w;
        }
        g_list_free(windows);
        if (!dialog) return emit({{"id", id}, {"ok", false}, {"error", "no print dialog"}});
        if (choose_first) {
            GtkTreeView* printers = find_tree_view(dialog);
            GtkTreeIter first;
            if (printers && gtk_tree_model_get_iter_first(gtk_tree_view_get_model(printers), &first)) {
                // Selecting through the tree's selection object emits its changed signal, as a row
                // click does.
                gtk_tree_selection_select_iter(gtk_tree_view_get_selection(printers), &first);
            }
        }
        GObject* printer = nullptr;
        GtkPrintSettings* settings = nullptr;
        // g_object_get hands back new references, which are adopted so that they are released on
        // return.
        g_object_get(dialog, "selected-printer", &printer, "print-settings", &settings, nullptr);
        auto owned_printer = GObjectPtr<GObject>::adopt(printer);
        auto owned_settings = GObjectPtr<GtkPrintSettings>::adopt(settings);
        gchar* name = nullptr;
        if (printer) g_object_get(printer, "name", &name, nullptr);
        const GCharPtr owned_name(name);
        const gchar* uri = settings ? gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI) : nullptr;
        // The answer reports the state before the response, because the Print button is pressed
        // only after it is sent.
        emit({{"id", id}, {"ok", true}, {"value", {{"printer", name ? name : ""}, {"output_uri", uri ? uri : ""}}}});
        if (press) gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    }

    void respond(const json& id, int number, const std::string& response) {
        const auto it = dialogs_.open_boxes().find(number);
        if (it == dialogs_.open_boxes().end()) return emit({{"id", id}, {"ok", false}, {"error", "no such dialog"}});
        // Any response other than ok, yes, no and cancel, including the default "close", acts as
        // closing the box.
        int code = GTK_RESPONSE_DELETE_EVENT;
        if (response == "ok") code = GTK_RESPONSE_OK;
        if (response == "yes") code = GTK_RESPONSE_YES;
        if (response == "no") code = GTK_RESPONSE_NO;
        if (response == "cancel") code = GTK_RESPONSE_CANCEL;
        GtkWidget* widget = it->second.widget;
        // The widget is taken from the map before the response, and the reply is sent first, so
        // neither depends on what the response handler does.
        emit({{"id", id}, {"ok", true}});
        gtk_dialog_response(GTK_DIALOG(widget), code);
    }

    GtkWindow* window_;
    WebKitWebView* view_;
    GtkDialogs& dialogs_;
    GIOChannel* channel_ = nullptr;
};

}  // namespace

std::unique_ptr<SelfTest> make_self_test(GtkWindow* window, WebKitWebView* view, GtkDialogs& dialogs) {
    return std::make_unique<Driver>(window, view, dialogs);
}

void drive_box_before_window(GtkWidget* dialog, const std::string& title, const std::string& message) {
    emit({{"event", "box-before-window"}, {"title", title}, {"message", message}});
    // Any line from the driver, or its going away, closes the box as its button would.
    GIOChannel* channel = g_io_channel_unix_new(0);
    // The watch holds its own reference to the dialog, dropped by g_object_unref when the source
    // is removed, and its own reference to the channel, so the channel can be unreferenced at
    // once. The callback reads nothing and fires once. With no driver, standard input is at end or
    // hung up, so the box closes right away.
    g_io_add_watch_full(
        channel, G_PRIORITY_DEFAULT, GIOCondition(G_IO_IN | G_IO_HUP | G_IO_ERR),
        +[](GIOChannel*, GIOCondition, gpointer box) -> gboolean {
            gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
            return G_SOURCE_REMOVE;
        },
        g_object_ref(dialog), g_object_unref);
    g_io_channel_unref(channel);
}

}  // namespace morquil::platform::gtk

#include "platform/gtk/gtk_runtime.hpp"

#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/closing.hpp"
#include "app/data_folder.hpp"
#include "app/single_instance.hpp"
#include "assets/page_request.hpp"
#include "framework/bridge.hpp"
#include "framework/navigation.hpp"
#include "platform/gtk/gobject_ptr.hpp"
#include "platform/gtk/gtk_data_folder.hpp"
#include "platform/gtk/gtk_dialogs.hpp"
#include "platform/gtk/gtk_downloads.hpp"
#include "platform/gtk/gtk_instance.hpp"
#include "platform/gtk/gtk_input_order.hpp"
#include "platform/gtk/gtk_print.hpp"
#include "platform/gtk/main_thread.hpp"
#include "platform/gtk/self_test.hpp"

namespace morquil::platform::gtk {

namespace {

using ReplyRef = BoxedRef<WebKitScriptMessageReply, webkit_script_message_reply_ref, webkit_script_message_reply_unref>;

// A change made just before closing (a click, a key, a call) still has to reach the page's process
// and, from there, WebKit's network process, which keeps local storage on disk; the close box acts
// here at once and could end the program before either has happened. The close step therefore runs
// the page's flush and a storage barrier first (app/closing.hpp): asking the page for its IndexedDB
// names goes behind every write sent before it and is answered from the storage queue, so the window
// is destroyed once the page answers, or after a bound when it cannot (hung, or its process gone).
constexpr guint kStorageBarrierLimitMs = 2000;

std::string page_url(const std::string& page) { return std::string(assets::kPageOrigin) + "/" + page; }

bool is_page_origin(const char* uri) {
    return uri && std::string_view(uri).starts_with(page_url(""));
}

void finish_request(WebKitURISchemeRequest* request, assets::PageResponse response) {
    const auto size = static_cast<gint64>(response.body.size());
    auto body = std::make_unique<std::string>(std::move(response.body));
    const char* data = body->data();
    const std::size_t length = body->size();
    const std::unique_ptr<GBytes, decltype(&g_bytes_unref)> bytes(
        g_bytes_new_with_free_func(
            data, length, [](gpointer p) { std::unique_ptr<std::string> owned(static_cast<std::string*>(p)); },
            body.release()),
        &g_bytes_unref);
    auto stream = GObjectPtr<GInputStream>::adopt(g_memory_input_stream_new_from_bytes(bytes.get()));
    auto reply = GObjectPtr<WebKitURISchemeResponse>::adopt(webkit_uri_scheme_response_new(stream.get(), size));
    webkit_uri_scheme_response_set_status(reply.get(), static_cast<guint>(response.status), nullptr);
    webkit_uri_scheme_response_set_content_type(reply.get(), response.content_type.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", response.content_type.c_str());
    for (const auto& [name, value] : response.headers) soup_message_headers_append(headers, name.c_str(), value.c_str());
    webkit_uri_scheme_response_set_http_headers(reply.get(), headers);  // takes the headers
    webkit_uri_scheme_request_finish_with_response(request, reply.get());
}

class Host {
public:
    Host(framework::App& app, std::string folder, Instance& instance)
        : app_(app), folder_(std::move(folder)), instance_(instance) {}
    ~Host() {
        if (barrier_timer_) g_source_remove(barrier_timer_);
        instance_.on_raise({});
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    Result<void> create();

private:
    void on_scheme_request(WebKitURISchemeRequest* request);
    gboolean on_script_message(JSCValue* value, WebKitScriptMessageReply* reply);
    gboolean on_script_dialog(WebKitScriptDialog* dialog);
    GtkWidget* on_create(WebKitNavigationAction* action);
    gboolean on_delete();
    void ask_before_close(framework::MessageBox question);
    void stop_barrier_limit();
    void finish_close();
    void on_destroy();
    void on_load_changed(WebKitLoadEvent event);
    void on_web_process_terminated(WebKitWebProcessTerminationReason reason);
    gboolean on_decide_policy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type);

    static void scheme_trampoline(WebKitURISchemeRequest* request, gpointer self) {
        static_cast<Host*>(self)->on_scheme_request(request);
    }

    // Signal shapes for connect<>: the instance first, as GLib passes it.
    void destroy_cb(GtkWidget*) { on_destroy(); }
    gboolean delete_cb(GtkWidget*, GdkEvent*) { return on_delete(); }
    static void barrier_done(GObject* source, GAsyncResult* result, gpointer self);
    static gboolean barrier_limit(gpointer self);
    gboolean message_cb(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply) {
        return on_script_message(value, reply);
    }
    gboolean dialog_cb(WebKitWebView*, WebKitScriptDialog* dialog) { return on_script_dialog(dialog); }
    GtkWidget* create_cb(WebKitWebView*, WebKitNavigationAction* action) { return on_create(action); }
    void load_cb(WebKitWebView*, WebKitLoadEvent event) { on_load_changed(event); }
    gboolean policy_cb(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
        return on_decide_policy(decision, type);
    }
    void terminated_cb(WebKitWebView*, WebKitWebProcessTerminationReason reason) { on_web_process_terminated(reason); }

    framework::App& app_;
    std::string folder_;  // the web view's data folder, made and checked before the window
    Instance& instance_;
    GObjectPtr<WebKitWebContext> context_;
    GObjectPtr<WebKitUserContentManager> content_;
    GtkWidget* window_ = nullptr;  // owned by GTK as a top-level window
    WebKitWebView* view_ = nullptr;  // owned by the window
    std::unique_ptr<GtkDialogs> dialogs_;
    std::unique_ptr<Printing> printing_;
    std::unique_ptr<InputOrdering> input_order_;
    std::unique_ptr<SelfTest> self_test_;
    std::unique_ptr<Downloads> downloads_;  // after self_test_, which it tells of each download
    std::unique_ptr<DataFolderWatch> folder_watch_;
    GObjectPtr<GCancellable> barrier_cancel_;  // set while the window waits for the page's storage
    guint barrier_timer_ = 0;
};

Result<void> Host::create() {
    const auto& ctx = app_.context();
    const auto& win = ctx.main_window();

    const std::string cache = folder_ + "/cache";
    auto manager = GObjectPtr<WebKitWebsiteDataManager>::adopt(webkit_website_data_manager_new(
        "base-data-directory", folder_.c_str(), "base-cache-directory", cache.c_str(), nullptr));
    context_ = GObjectPtr<WebKitWebContext>::adopt(webkit_web_context_new_with_website_data_manager(manager.get()));

    // The page's origin: answered in process; secure (so the page is a secure context) and open to
    // CORS within itself, but never "local", which would give the page file access.
    webkit_web_context_register_uri_scheme(context_.get(), std::string(assets::kPageScheme).c_str(), scheme_trampoline,
                                           this, nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_.get());
    webkit_security_manager_register_uri_scheme_as_secure(security, std::string(assets::kPageScheme).c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, std::string(assets::kPageScheme).c_str());
    // The page is Spanish whatever the desktop: its date and month fields, and Intl without a locale,
    // take the es-ES forms (day/month/year) instead of the process locale's (12/17/2026 under C).
    const gchar* const languages[] = {"es-ES", nullptr};
    webkit_web_context_set_preferred_languages(context_.get(), languages);

    // The bridge: injected at document start in the top frame of the page's own origin only.
    content_ = GObjectPtr<WebKitUserContentManager>::adopt(webkit_user_content_manager_new());
    const std::string script =
        framework::bridge_init_script(app_.bridge().invoke_key(), framework::kBridgeHandlerName, win.label);
    const std::string allow = std::string(assets::kPageOrigin) + "/*";
    const gchar* allow_list[] = {allow.c_str(), nullptr};
    const std::unique_ptr<WebKitUserScript, decltype(&webkit_user_script_unref)> user_script(
        webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow_list, nullptr),
        &webkit_user_script_unref);
    webkit_user_content_manager_add_script(content_.get(), user_script.get());
    const std::string signal = "script-message-with-reply-received::" + std::string(framework::kBridgeHandlerName);
    connect<&Host::message_cb>(content_.get(), signal.c_str(), this);
    if (!webkit_user_content_manager_register_script_message_handler_with_reply(
            content_.get(), std::string(framework::kBridgeHandlerName).c_str(), nullptr)) {
        return make_error(ErrorCode::internal, "cannot register the page bridge");
    }

    auto settings = GObjectPtr<WebKitSettings>::adopt(webkit_settings_new());
    webkit_settings_set_enable_developer_extras(settings.get(), FALSE);
    // The page is forms and documents, with nothing to animate: painted straight into the window it
    // shows sooner and holds less than when every frame goes through the GL compositor, which on a
    // machine without a graphics card runs in software and first compiles its shaders.
    webkit_settings_set_hardware_acceleration_policy(settings.get(), WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    // The page opens its one new window (the web-mail page) and must get a window object back,
    // also when it does so after an asynchronous step.
    webkit_settings_set_javascript_can_open_windows_automatically(settings.get(), TRUE);

    auto* view_widget = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(),
                                                "user-content-manager", content_.get(), "settings", settings.get(),
                                                nullptr));
    view_ = WEBKIT_WEB_VIEW(view_widget);
    connect<&Host::dialog_cb>(view_, "script-dialog", this);
    connect<&Host::create_cb>(view_, "create", this);
    connect<&Host::load_cb>(view_, "load-changed", this);
    connect<&Host::terminated_cb>(view_, "web-process-terminated", this);
    connect<&Host::policy_cb>(view_, "decide-policy", this);

    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window_), win.title.c_str());
    gtk_window_set_default_size(GTK_WINDOW(window_), static_cast<gint>(win.width), static_cast<gint>(win.height));
    gtk_window_set_resizable(GTK_WINDOW(window_), win.resizable);
    gtk_window_set_decorated(GTK_WINDOW(window_), win.decorations);
    gtk_window_set_accept_focus(GTK_WINDOW(window_), win.focusable);
    gtk_window_set_focus_on_map(GTK_WINDOW(window_), win.focus);
    gtk_window_set_deletable(GTK_WINDOW(window_), win.closable);
    gtk_window_set_role(GTK_WINDOW(window_), win.label.c_str());
    const auto& icon = ctx.default_window_icon;
    auto pixbuf = GObjectPtr<GdkPixbuf>::adopt(gdk_pixbuf_new_from_data(
        icon.rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(icon.width), static_cast<int>(icon.height),
        static_cast<int>(icon.width * 4), nullptr, nullptr));
    gtk_window_set_icon(GTK_WINDOW(window_), pixbuf.get());
    gtk_window_set_default_icon(pixbuf.get());  // the message boxes and the page's new window too
    gtk_container_add(GTK_CONTAINER(window_), view_widget);
    connect<&Host::delete_cb>(window_, "delete-event", this);
    connect<&Host::destroy_cb>(window_, "destroy", this);

    dialogs_ = std::make_unique<GtkDialogs>(GTK_WINDOW(window_));
    app_.bridge().set_dialogs(dialogs_.get());
    printing_ = std::make_unique<Printing>(GTK_WINDOW(window_), view_, content_.get(),
                                           [this] { return is_page_origin(webkit_web_view_get_uri(view_)); });
    input_order_ = std::make_unique<InputOrdering>(view_, content_.get());
    self_test_ = make_self_test(GTK_WINDOW(window_), view_, *dialogs_);
    downloads_ = std::make_unique<Downloads>(context_.get(), content_.get(),
                                             [this] { return is_page_origin(webkit_web_view_get_uri(view_)); },
                                             self_test_.get());
    folder_watch_ = std::make_unique<DataFolderWatch>(folder_, view_, content_.get(), allow, [this](bool room) {
        if (self_test_) self_test_->note_storage_room(room);
    });
    // A later start on the same data folder ends and asks for this window instead.
    instance_.on_raise([this] {
        if (!window_) return;
        gtk_window_present(GTK_WINDOW(window_));
        if (self_test_) self_test_->note_raised();
    });

    webkit_web_view_load_uri(view_, page_url(win.page).c_str());
    if (win.visible) gtk_widget_show_all(window_);

    if (auto setup = app_.run_setup(); !setup) return setup.error();
    return {};
}

void Host::on_scheme_request(WebKitURISchemeRequest* request) {
    std::string uri = webkit_uri_scheme_request_get_uri(request);
    auto held = GObjectPtr<WebKitURISchemeRequest>::retain(request);
    // Decompression runs on the task pool; WebKit is touched again only on the main thread.
    app_.tasks().spawn([store = app_.context().assets, uri = std::move(uri), held = std::move(held)]() mutable {
        auto response = assets::answer_page_request(store, uri);
        post_to_main([held = std::move(held), response = std::move(response)]() mutable {
            finish_request(held.get(), std::move(response));
        });
    });
}

gboolean Host::on_script_message(JSCValue* value, WebKitScriptMessageReply* reply) {
    if (!jsc_value_is_string(value)) return FALSE;  // not our transport: no answer
    const GCharPtr text(jsc_value_to_string(value));
    framework::CallOrigin origin;
    // The page that sent the call: only the page of our own origin in this window counts as local.
    origin.local_page = is_page_origin(webkit_web_view_get_uri(view_));
    origin.window_label = app_.context().main_window().label;

    auto context = GObjectPtr<JSCContext>::retain(jsc_value_get_context(value));
    auto held = ReplyRef::retain(reply);
    framework::Responder responder([context, held](Result<nlohmann::json> answer) mutable {
        // Any thread: encode here, hand the page its answer on the main thread.
        post_to_main([context = std::move(context), held = std::move(held),
                      text = framework::encode_reply(answer)]() mutable {
            auto result = GObjectPtr<JSCValue>::adopt(jsc_value_new_string(context.get(), text.c_str()));
            webkit_script_message_reply_return_value(held.get(), result.get());
        });
    });
    if (!app_.bridge().handle_message(text.get(), origin, responder)) return FALSE;
    return TRUE;
}

gboolean Host::on_script_dialog(WebKitScriptDialog* dialog) {
    const auto type = webkit_script_dialog_get_dialog_type(dialog);
    const std::string& title = app_.context().package.name;
    if (type == WEBKIT_SCRIPT_DIALOG_PROMPT) {
        // The web view's own prompt reads "JavaScript - " and the page's address, with English
        // buttons: the program's box instead, titled and labelled like its questions.
        webkit_script_dialog_ref(dialog);
        const gchar* initial = webkit_script_dialog_prompt_get_default_text(dialog);
        dialogs_->show_prompt(title, webkit_script_dialog_get_message(dialog), initial ? initial : "",
                              [dialog](std::optional<std::string> text) {
                                  if (text) webkit_script_dialog_prompt_set_text(dialog, text->c_str());
                                  webkit_script_dialog_close(dialog);
                                  webkit_script_dialog_unref(dialog);
                              });
        return TRUE;
    }
    if (type != WEBKIT_SCRIPT_DIALOG_CONFIRM && type != WEBKIT_SCRIPT_DIALOG_ALERT) return FALSE;
    framework::MessageBox box;
    box.message = webkit_script_dialog_get_message(dialog);
    box.buttons = type == WEBKIT_SCRIPT_DIALOG_CONFIRM ? framework::MessageButtons::yes_no : framework::MessageButtons::ok;
    webkit_script_dialog_ref(dialog);
    // The page waits until the question is answered; closing it counts as "no".
    dialogs_->show_message(std::move(box), title, [dialog, type](const std::string& answer) {
        if (type == WEBKIT_SCRIPT_DIALOG_CONFIRM) webkit_script_dialog_confirm_set_confirmed(dialog, answer == "Yes");
        webkit_script_dialog_close(dialog);
        webkit_script_dialog_unref(dialog);
    });
    return TRUE;
}

GtkWidget* Host::on_create(WebKitNavigationAction*) {
    // The page's one new window (the web-mail compose page): a plain view related to the page, as
    // window.open needs to hand the page a window object. WebKit gives a related view the opener's
    // user content, but the bridge script is allowed only on our own origin and the handler answers
    // nothing without the run's key, so a remote page there reaches nothing.
    auto* widget = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", view_, nullptr));
    GtkWidget* popup = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(popup), 1000, 760);
    gtk_container_add(GTK_CONTAINER(popup), widget);
    g_signal_connect_swapped(widget, "ready-to-show", G_CALLBACK(gtk_widget_show_all), popup);
    g_signal_connect_swapped(widget, "close", G_CALLBACK(gtk_widget_destroy), popup);
    g_signal_connect(widget, "notify::title", G_CALLBACK(+[](WebKitWebView* v, GParamSpec*, gpointer w) {
                         const gchar* title = webkit_web_view_get_title(v);
                         gtk_window_set_title(GTK_WINDOW(w), title ? title : "");
                     }),
                     popup);
    return widget;
}

gboolean Host::on_delete() {
    if (barrier_cancel_) return TRUE;  // already closing
    barrier_cancel_ = GObjectPtr<GCancellable>::adopt(g_cancellable_new());
    barrier_timer_ = g_timeout_add(kStorageBarrierLimitMs, &Host::barrier_limit, this);
    webkit_web_view_call_async_javascript_function(view_, app::kBeforeCloseScript, -1, nullptr, nullptr, nullptr,
                                                   barrier_cancel_.get(), &Host::barrier_done, this);
    return TRUE;  // the window goes in finish_close
}

void Host::barrier_done(GObject* source, GAsyncResult* result, gpointer self) {
    GError* error = nullptr;
    const auto value = GObjectPtr<JSCValue>::adopt(
        webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error));
    const bool cancelled = error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    if (error) g_error_free(error);
    if (cancelled) return;
    nlohmann::json answer;  // stays null when the page could not answer: nothing more to wait for
    if (value.get() && !jsc_value_is_undefined(value.get())) {
        const GCharPtr text(jsc_value_to_json(value.get(), 0));
        if (text.get()) answer = nlohmann::json::parse(text.get(), nullptr, false);
    }
    auto* host = static_cast<Host*>(self);
    if (auto question = app::close_question(answer)) {
        host->ask_before_close(std::move(*question));
    } else {
        host->finish_close();
    }
}

gboolean Host::barrier_limit(gpointer self) {
    auto* host = static_cast<Host*>(self);
    host->barrier_timer_ = 0;
    host->finish_close();
    return G_SOURCE_REMOVE;
}

void Host::stop_barrier_limit() {
    if (barrier_timer_) {
        g_source_remove(barrier_timer_);
        barrier_timer_ = 0;
    }
}

// The page's last write was refused, or a screen holds edits not saved yet: closing now would lose
// what the page holds only in memory.
void Host::ask_before_close(framework::MessageBox question) {
    stop_barrier_limit();
    dialogs_->show_message(std::move(question), app_.context().package.name,
                           [this](const std::string& answer) {
                               if (answer == "Yes") {
                                   finish_close();
                               } else {
                                   barrier_cancel_ = {};  // the window stays; a later close asks the page again
                               }
                           });
}

void Host::finish_close() {
    stop_barrier_limit();
    if (barrier_cancel_) g_cancellable_cancel(barrier_cancel_.get());
    if (window_) gtk_widget_destroy(window_);
}

void Host::on_destroy() {
    window_ = nullptr;
    gtk_main_quit();
}

void Host::on_load_changed(WebKitLoadEvent event) {
    if (event == WEBKIT_LOAD_FINISHED && self_test_) self_test_->note_load_finished(webkit_web_view_get_uri(view_));
}

gboolean Host::on_decide_policy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        return FALSE;
    }
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const gchar* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const auto rule = framework::navigation_rule(uri ? uri : "");
    if (rule == framework::NavigationRule::allow) return FALSE;  // WebKit's own handling
    webkit_policy_decision_ignore(decision);
    if (rule == framework::NavigationRule::open_outside) {
        if (self_test_) self_test_->note_external(uri);
        GError* error = nullptr;
        if (!gtk_show_uri_on_window(GTK_WINDOW(window_), uri, GDK_CURRENT_TIME, &error)) {
            std::fprintf(stderr, "morquil: no program opens %s: %s\n", uri, error ? error->message : "");
            if (error) g_error_free(error);
        }
    }
    return TRUE;
}

void Host::on_web_process_terminated(WebKitWebProcessTerminationReason reason) {
    // The page's data is in storage; showing it again beats leaving an empty window.
    std::fprintf(stderr, "morquil: the web view's page process ended (%s); reloading the page\n",
                 reason == WEBKIT_WEB_PROCESS_CRASHED ? "crash" : "memory limit");
    webkit_web_view_load_uri(view_, page_url(app_.context().main_window().page).c_str());
}

}  // namespace

Result<void> init_toolkit() {
    if (!gtk_init_check(nullptr, nullptr)) {
        return make_error(ErrorCode::internal, "cannot open a display: the program needs a graphical session");
    }
    return {};
}

namespace {

// A data folder that cannot keep the records: the error box first (no window exists), then the
// error that ends the start with the line on standard error.
Error refuse_folder(const std::string& title, app::FolderState state, const std::string& folder,
                    const std::string& cause, std::uint64_t free_bytes) {
    run_box_before_window(app::folder_problem_box(state, folder, free_bytes), title);
    return make_error(ErrorCode::internal, app::folder_problem_line(state, folder, cause));
}

}  // namespace

Result<void> run_application(framework::App& app) {
    const auto& ctx = app.context();
    const std::string& identifier = ctx.config.identifier;
    const std::string folder = data_folder_path(identifier);
    if (auto made = make_data_folder(folder); !made) {
        return refuse_folder(ctx.package.name, app::FolderState::cannot_create, folder, made.error().message, 0);
    }
    auto instance = Instance::claim(identifier, folder, default_data_folder_path(identifier));
    switch (instance->start()) {
        case Instance::Start::raised_other: return {};  // the running program shows its window
        case Instance::Start::held_elsewhere: std::fputs(app::already_running_line(folder).c_str(), stderr); return {};
        case Instance::Start::first:
        case Instance::Start::no_lock: break;
    }
    const auto check = check_data_folder(folder, true);
    if (const auto state = app::folder_state(check.reading); state != app::FolderState::usable) {
        return refuse_folder(ctx.package.name, state, folder, check.cause, check.reading.free_bytes);
    }
    if (instance->start() == Instance::Start::no_lock) {
        // A file system without locks: the bus still keeps a second start on this session away.
        std::fprintf(stderr, "morquil: cannot lock the web view's data folder %s: %s\n", folder.c_str(),
                     instance->cause().c_str());
    }
    auto host = std::make_unique<Host>(app, folder, *instance);
    if (auto created = host->create(); !created) return created.error();
    gtk_main();
    return {};
}

}  // namespace morquil::platform::gtk

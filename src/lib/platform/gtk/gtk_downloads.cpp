/*
 * Follows each page download from its start to its end and answers the page's script-message
 * questions about it. The web context's download-started creates a Running entry keyed by the
 * download, and that download's own signals pick a non-clashing name in the Downloads folder and
 * report failure or completion to the ledger under the request's address. A question arrives as a
 * script message with a reply, which the ledger holds until it answers, while a timer per question
 * calls the ledger's give_up for that address after kStartLimitSeconds. The destructor undoes
 * running entries' handlers, the timers and the signal connections.
 */
#include "platform/gtk/gtk_downloads.hpp"

#include <glib/gstdio.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/gtk/main_thread.hpp"
#include "platform/gtk/self_test.hpp"

namespace morquil::platform::gtk {

namespace {

using ReplyRef = BoxedRef<WebKitScriptMessageReply, webkit_script_message_reply_ref, webkit_script_message_reply_unref>;

// A click starts a download within milliseconds; a question whose download has not started by
// then is answered as never started, so that the page does not wait for ever.
constexpr guint kStartLimitSeconds = 15;

// The XDG download folder when it is set and not empty; otherwise "Downloads" under the home
// folder, whether or not it exists yet.
std::filesystem::path downloads_folder() {
    const gchar* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
    if (folder && *folder) return folder;
    return std::filesystem::path(g_get_home_dir()) / "Downloads";
}

// Empty when WebKit has no destination yet or its URI does not map to a local file name, so that
// callers fall back to the address.
std::filesystem::path destination_of(WebKitDownload* download) {
    const gchar* uri = webkit_download_get_destination(download);
    if (!uri) return {};
    const GCharPtr path(g_filename_from_uri(uri, nullptr, nullptr));
    return path.get() ? std::filesystem::path(path.get()) : std::filesystem::path{};
}

// A folder takes files only if it is a directory the process may write to; a missing folder fails
// the first test.
bool takes_files(const std::filesystem::path& folder) {
    return g_file_test(folder.c_str(), G_FILE_TEST_IS_DIR) && g_access(folder.c_str(), W_OK) == 0;
}

// WebKit tells a destination it cannot create as a cancelled load, so the folder is looked at too.
framework::DownloadFailure failure_of(const GError* error, const std::filesystem::path& destination) {
    // Example: a read-only Downloads folder makes WebKit report a cancelled load, yet this check
    // returns destination rather than cancelled. With an empty destination the check is skipped
    // and only the error decides.
    if (!destination.empty() && !takes_files(destination.parent_path())) return framework::DownloadFailure::destination;
    // A null error, or one from another domain, cannot be sorted any further.
    if (!error || error->domain != WEBKIT_DOWNLOAD_ERROR) return framework::DownloadFailure::other;
    switch (error->code) {
        case WEBKIT_DOWNLOAD_ERROR_DESTINATION:
            return framework::DownloadFailure::destination;
        case WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER:
            return framework::DownloadFailure::cancelled;
        default:
            return framework::DownloadFailure::other;
    }
}

// Answers at once, with a string made in the JavaScript context the message came from.
void reply_with(JSCValue* value, WebKitScriptMessageReply* reply, const std::string& text) {
    auto answer = GObjectPtr<JSCValue>::adopt(jsc_value_new_string(jsc_value_get_context(value), text.c_str()));
    webkit_script_message_reply_return_value(reply, answer.get());
}

}  // namespace

// One question's timer, owned by bounds_ under its source id; it carries the owner and the address
// because GLib hands the callback only this pointer.
struct Downloads::Bound {
    Downloads* owner;
    std::string uri;
    guint source = 0;
};

Downloads::Downloads(WebKitWebContext* context, WebKitUserContentManager* content, std::function<bool()> is_own_page,
                     SelfTest* self_test)
    : context_(GObjectPtr<WebKitWebContext>::retain(context)),
      content_(GObjectPtr<WebKitUserContentManager>::retain(content)),
      is_own_page_(std::move(is_own_page)),
      self_test_(self_test) {
    started_handler_ = connect<&Downloads::started_cb>(context, "download-started", this);
    // The signal detail limits delivery to messages posted to this handler's name.
    const std::string signal = std::string("script-message-with-reply-received::") + kDownloadHandlerName;
    message_handler_ = connect<&Downloads::message_cb>(content, signal.c_str(), this);
    webkit_user_content_manager_register_script_message_handler_with_reply(content, kDownloadHandlerName, nullptr);
}

// Disconnecting keeps later WebKit signals from reaching a destroyed object, including those of
// downloads still running.
Downloads::~Downloads() {
    g_signal_handler_disconnect(context_.get(), started_handler_);
    g_signal_handler_disconnect(content_.get(), message_handler_);
    for (auto& [download, running] : running_) {
        for (const gulong handler : running.handlers) g_signal_handler_disconnect(download, handler);
    }
    // Each pending timer is removed, so it never fires after its Bound and its owner are gone.
    for (const auto& [source, bound] : bounds_) g_source_remove(source);
}

void Downloads::on_started(WebKitDownload* download) {
    // With overwriting off, a file that appears at the chosen name after it was picked fails the
    // download instead of being replaced.
    webkit_download_set_allow_overwrite(download, FALSE);
    WebKitURIRequest* request = webkit_download_get_request(download);
    const gchar* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
    // A missing request or address is kept as the empty string, and the ledger is told under that.
    Running running{GObjectPtr<WebKitDownload>::retain(download), uri ? uri : ""};
    running.handlers[0] = connect<&Downloads::destination_cb>(download, "decide-destination", this);
    running.handlers[1] = connect<&Downloads::failed_cb>(download, "failed", this);
    running.handlers[2] = connect<&Downloads::finished_cb>(download, "finished", this);
    ledger_.started(running.uri);
    // insert_or_assign replaces any entry still stored under the same pointer.
    running_.insert_or_assign(download, std::move(running));
}

gboolean Downloads::on_decide_destination(WebKitDownload* download, const gchar* suggested) {
    const auto folder = downloads_folder();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);  // a folder that cannot be made fails the download
    const auto path = framework::unique_download_path(
        folder, framework::safe_download_name(suggested ? suggested : ""),
        [](const std::filesystem::path& p) { return std::filesystem::exists(p); });
    const GCharPtr uri(g_filename_to_uri(path.c_str(), nullptr, nullptr));
    if (uri.get()) webkit_download_set_destination(download, uri.get());
    // The self-test is told the chosen path even when turning it into a URI failed.
    if (self_test_) self_test_->note_download(path.string());
    // TRUE ends the signal's emission, so WebKit's default destination handler does not run after
    // this one.
    return TRUE;
}

void Downloads::on_failed(WebKitDownload* download, GError* error) {
    const auto it = running_.find(download);
    // Unknown downloads are ignored. The entry stays in running_ here: WebKit emits finished after
    // failed, and on_finished removes it.
    if (it == running_.end()) return;
    const auto destination = destination_of(download);
    // The log names the file when one was chosen, else the address; a null error prints empty text
    // and code 0.
    std::fprintf(stderr, "morquil: the download of %s failed: %s (%s %d)\n",
                 destination.empty() ? it->second.uri.c_str() : destination.c_str(), error ? error->message : "",
                 error ? g_quark_to_string(error->domain) : "", error ? error->code : 0);
    ledger_.failed(it->second.uri, failure_of(error, destination), destination);
}

void Downloads::on_finished(WebKitDownload* download) {
    const auto it = running_.find(download);
    if (it == running_.end()) return;
    // This is reached after a failure as well, so the ledger can hear finished after failed for
    // the same address.
    ledger_.finished(it->second.uri, destination_of(download));
    // Handlers go before the entry, so no further signal of this download reaches on_failed or
    // on_finished.
    for (const gulong handler : it->second.handlers) g_signal_handler_disconnect(download, handler);
    // let go of the download once its signal has been delivered
    post_to_main([held = std::move(it->second.download)] {});
    // The reference was moved out above, so erasing the entry does not drop the last one inside
    // the download's own signal.
    running_.erase(it);
}

gboolean Downloads::on_asked(JSCValue* value, WebKitScriptMessageReply* reply) {
    std::optional<std::string> uri;
    // Only a string from the program's own page is parsed; anything else, or text asked_download
    // cannot read, gets a refused error at once.
    if (jsc_value_is_string(value) && is_own_page_()) {
        const GCharPtr text(jsc_value_to_string(value));
        uri = framework::asked_download(text.get());
    }
    if (!uri) {
        reply_with(value, reply,
                   framework::download_reply(make_error(ErrorCode::refused, "la pregunta por la descarga no se entiende")));
        return TRUE;
    }
    // The context and reply are retained because the ledger may answer after this handler has
    // returned.
    auto context = GObjectPtr<JSCContext>::retain(jsc_value_get_context(value));
    auto held = ReplyRef::retain(reply);
    ledger_.ask(*uri, [context, held](const Result<framework::SavedDownload>& outcome) {
        const std::string text = framework::download_reply(outcome);
        auto answer = GObjectPtr<JSCValue>::adopt(jsc_value_new_string(context.get(), text.c_str()));
        webkit_script_message_reply_return_value(held.get(), answer.get());
    });
    auto bound = std::make_unique<Bound>(Bound{this, *uri});
    // Set for every accepted question, even one the ledger answered at once.
    bound->source = g_timeout_add_seconds(kStartLimitSeconds, &Downloads::start_bound_over, bound.get());
    bounds_.emplace(bound->source, std::move(bound));
    // TRUE tells WebKit the message is handled, whether it was answered already or will be by the
    // ledger.
    return TRUE;
}

gboolean Downloads::start_bound_over(gpointer data) {
    auto* bound = static_cast<Bound*>(data);
    Downloads* owner = bound->owner;
    const auto it = owner->bounds_.find(bound->source);
    // The address is copied before erasing, because erasing the map entry destroys the Bound it
    // points into.
    const std::string uri = bound->uri;
    owner->bounds_.erase(it);  // bound is gone from here on
    owner->ledger_.give_up(uri);
    // Each timer fires at most once, and its id is already gone from bounds_, so the destructor
    // does not remove it again.
    return G_SOURCE_REMOVE;
}

}  // namespace morquil::platform::gtk

#pragma once

// The page's downloads: each lands in the user's Downloads folder under its own name, never over
// another file, and the page, which asks by the download's address right after starting it, is told
// through a script message the name and folder really written, or why nothing was.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/downloads.hpp"
#include "platform/gtk/gobject_ptr.hpp"

namespace morquil::platform::gtk {

class SelfTest;

// The script message handler's name: window.webkit.messageHandlers.download.postMessage(json).
inline constexpr const char* kDownloadHandlerName = "download";

class Downloads {
public:
    // is_own_page: whether the view now shows the program's own page (only it is answered).
    // self_test: told of every destination; null in the release build.
    Downloads(WebKitWebContext* context, WebKitUserContentManager* content, std::function<bool()> is_own_page,
              SelfTest* self_test);
    ~Downloads();
    Downloads(const Downloads&) = delete;
    Downloads& operator=(const Downloads&) = delete;

private:
    struct Running {
        GObjectPtr<WebKitDownload> download;
        std::string uri;
        gulong handlers[3] = {};
    };
    struct Bound;

    void on_started(WebKitDownload* download);
    gboolean on_decide_destination(WebKitDownload* download, const gchar* suggested);
    void on_failed(WebKitDownload* download, GError* error);
    void on_finished(WebKitDownload* download);
    gboolean on_asked(JSCValue* value, WebKitScriptMessageReply* reply);
    static gboolean start_bound_over(gpointer bound);

    void started_cb(WebKitWebContext*, WebKitDownload* download) { on_started(download); }
    gboolean destination_cb(WebKitDownload* download, const gchar* suggested) {
        return on_decide_destination(download, suggested);
    }
    void failed_cb(WebKitDownload* download, GError* error) { on_failed(download, error); }
    void finished_cb(WebKitDownload* download) { on_finished(download); }
    gboolean message_cb(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply) {
        return on_asked(value, reply);
    }

    GObjectPtr<WebKitWebContext> context_;
    GObjectPtr<WebKitUserContentManager> content_;
    std::function<bool()> is_own_page_;
    SelfTest* self_test_;
    gulong started_handler_ = 0;
    gulong message_handler_ = 0;
    framework::DownloadLedger ledger_;
    std::map<WebKitDownload*, Running> running_;
    std::map<guint, std::unique_ptr<Bound>> bounds_;  // one timer per question that came before its download
};

}  // namespace morquil::platform::gtk

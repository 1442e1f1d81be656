#pragma once

// Printing a frame: the page set-up the page declared for the document, and the document's file
// name, come in through a script message just before the frame asks to print; the dialog opens on
// that set-up and on the settings chosen at the last print of the run (printer, output folder,
// copies…), proposing the document's own name for a print to file.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <optional>
#include <string>

#include "framework/page_setup.hpp"
#include "platform/gtk/gobject_ptr.hpp"

namespace morquil::platform::gtk {

// The script message handler's name: window.webkit.messageHandlers.page_setup.postMessage(json).
inline constexpr const char* kPageSetupHandlerName = "page_setup";

class Printing {
public:
    // is_own_page: whether the view now shows the program's own page (only it may set the page).
    Printing(GtkWindow* parent, WebKitWebView* view, WebKitUserContentManager* content,
             std::function<bool()> is_own_page);
    ~Printing();
    Printing(const Printing&) = delete;
    Printing& operator=(const Printing&) = delete;

private:
    gboolean on_print(WebKitPrintOperation* operation);
    gboolean on_page_setup(JSCValue* value, WebKitScriptMessageReply* reply);
    static void print_finished(WebKitPrintOperation* operation, gpointer self);
    GObjectPtr<GtkPrintSettings> settings_named(const std::string& basename) const;

    gboolean print_cb(WebKitWebView*, WebKitPrintOperation* operation) { return on_print(operation); }
    gboolean message_cb(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply) {
        return on_page_setup(value, reply);
    }

    GtkWindow* parent_;
    GObjectPtr<WebKitWebView> view_;
    GObjectPtr<WebKitUserContentManager> content_;
    std::function<bool()> is_own_page_;
    gulong print_handler_ = 0;
    gulong message_handler_ = 0;
    std::optional<framework::PageSetup> next_;  // for the next print only
    std::string next_name_;                     // for the next print only; empty: the dialog's own
    GObjectPtr<GtkPrintSettings> settings_;     // chosen at the last print of the run
};

}  // namespace morquil::platform::gtk

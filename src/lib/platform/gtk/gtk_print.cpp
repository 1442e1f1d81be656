#include "platform/gtk/gtk_print.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "framework/print_name.hpp"

namespace morquil::platform::gtk {

namespace {

constexpr double kBottomAllowanceMm = 2.0;

// A landscape sheet is given as a paper that is wider than high, in portrait: WebKit draws nothing
// on a page that GTK turns for a landscape orientation (every page comes out blank).
GObjectPtr<GtkPageSetup> gtk_page_setup(const framework::PageSetup& page) {
    auto setup = GObjectPtr<GtkPageSetup>::adopt(gtk_page_setup_new());
    GtkPaperSize* paper = page.is_a4() && !page.landscape()
                              ? gtk_paper_size_new(GTK_PAPER_NAME_A4)
                              : gtk_paper_size_new_custom(page.landscape() ? "morquil-landscape" : "morquil",
                                                          page.is_a4() ? "A4" : "Morquil", page.width_mm,
                                                          page.height_mm, GTK_UNIT_MM);
    gtk_page_setup_set_paper_size(setup.get(), paper);
    gtk_paper_size_free(paper);
    gtk_page_setup_set_orientation(setup.get(), GTK_PAGE_ORIENTATION_PORTRAIT);
    gtk_page_setup_set_top_margin(setup.get(), page.top_mm, GTK_UNIT_MM);
    gtk_page_setup_set_right_margin(setup.get(), page.right_mm, GTK_UNIT_MM);
    // WebKit cuts pages at whole pixels, rounding down: a block as high as the page (a diploma)
    // would leave a sliver for a page of its own. A little less bottom margin keeps it whole.
    gtk_page_setup_set_bottom_margin(setup.get(), std::max(0.0, page.bottom_mm - kBottomAllowanceMm), GTK_UNIT_MM);
    gtk_page_setup_set_left_margin(setup.get(), page.left_mm, GTK_UNIT_MM);
    return setup;
}

}  // namespace

Printing::Printing(GtkWindow* parent, WebKitWebView* view, WebKitUserContentManager* content,
                   std::function<bool()> is_own_page)
    : parent_(parent),
      view_(GObjectPtr<WebKitWebView>::retain(view)),
      content_(GObjectPtr<WebKitUserContentManager>::retain(content)),
      is_own_page_(std::move(is_own_page)) {
    print_handler_ = connect<&Printing::print_cb>(view, "print", this);
    const std::string signal = std::string("script-message-with-reply-received::") + kPageSetupHandlerName;
    message_handler_ = connect<&Printing::message_cb>(content, signal.c_str(), this);
    webkit_user_content_manager_register_script_message_handler_with_reply(content, kPageSetupHandlerName, nullptr);
}

Printing::~Printing() {
    g_signal_handler_disconnect(view_.get(), print_handler_);
    g_signal_handler_disconnect(content_.get(), message_handler_);
}

gboolean Printing::on_page_setup(JSCValue* value, WebKitScriptMessageReply* reply) {
    bool taken = false;
    if (jsc_value_is_string(value) && is_own_page_()) {
        const GCharPtr text(jsc_value_to_string(value));
        next_ = framework::parse_page_setup(text.get());
        next_name_ = framework::print_basename_from(text.get());
        taken = next_.has_value() || !next_name_.empty();
    }
    auto answer = GObjectPtr<JSCValue>::adopt(jsc_value_new_boolean(jsc_value_get_context(value), taken));
    webkit_script_message_reply_return_value(reply, answer.get());
    return TRUE;
}

// The last print's settings with this document's name for a print to file, in the folder of the
// last file printed to: its whole address would otherwise propose the last document's name again.
GObjectPtr<GtkPrintSettings> Printing::settings_named(const std::string& basename) const {
    auto settings = settings_ ? GObjectPtr<GtkPrintSettings>::adopt(gtk_print_settings_copy(settings_.get()))
                              : GObjectPtr<GtkPrintSettings>::adopt(gtk_print_settings_new());
    if (const gchar* uri = gtk_print_settings_get(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_URI)) {
        const GCharPtr path(g_filename_from_uri(uri, nullptr, nullptr));
        if (path.get()) {
            const GCharPtr folder(g_path_get_dirname(path.get()));
            gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_DIR, folder.get());
        }
        gtk_print_settings_unset(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_URI);
    }
    gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_BASENAME, basename.c_str());
    return settings;
}

gboolean Printing::on_print(WebKitPrintOperation* operation) {
    if (!next_name_.empty()) {
        const auto named = settings_named(next_name_);
        webkit_print_operation_set_print_settings(operation, named.get());
        next_name_.clear();
    } else if (settings_) {
        webkit_print_operation_set_print_settings(operation, settings_.get());
    }
    if (next_) {
        const auto setup = gtk_page_setup(*next_);
        webkit_print_operation_set_page_setup(operation, setup.get());
        next_.reset();
    }
    // WebKit's own handler then runs the dialog for the frame that asked (running it from here would
    // print the whole window); what was chosen in it is read once the print has finished.
    g_signal_connect(operation, "finished", G_CALLBACK(&Printing::print_finished), this);
    return FALSE;
}

void Printing::print_finished(WebKitPrintOperation* operation, gpointer self) {
    GtkPrintSettings* used = webkit_print_operation_get_print_settings(operation);
    if (!used) return;
    auto chosen = GObjectPtr<GtkPrintSettings>::adopt(gtk_print_settings_copy(used));
    // The sheet belongs to the next document, not to this one.
    for (const char* key : {GTK_PRINT_SETTINGS_ORIENTATION, GTK_PRINT_SETTINGS_PAPER_FORMAT,
                            GTK_PRINT_SETTINGS_PAPER_WIDTH, GTK_PRINT_SETTINGS_PAPER_HEIGHT}) {
        gtk_print_settings_unset(chosen.get(), key);
    }
    static_cast<Printing*>(self)->settings_ = std::move(chosen);
}

}  // namespace morquil::platform::gtk

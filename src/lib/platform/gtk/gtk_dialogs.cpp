/*
 * Shows the page's message and prompt boxes as GTK dialogs without blocking. Each box is recorded
 * in open_ under a fresh id, and a heap Pending carries that id and the answer callback to the
 * "response" handler. That handler frees the Pending, forgets the box, destroys it and then
 * answers. A box shown before any window exists blocks in gtk_dialog_run instead.
 */
#include "platform/gtk/gtk_dialogs.hpp"

#include <memory>

#include "platform/gtk/self_test.hpp"

namespace morquil::platform::gtk {

namespace {

// Owned by the dialog's "response" handler, which deletes it; open points at the GtkDialogs map
// the box is recorded in.
struct Pending {
    std::map<int, GtkDialogs::Open>* open;
    int id;
    framework::MessageButtons buttons;
    framework::MessageAnswer answer;
};

std::string answer_for(int response, framework::MessageButtons buttons) {
    switch (response) {
        case GTK_RESPONSE_OK: return "Ok";
        case GTK_RESPONSE_CANCEL: return "Cancel";
        case GTK_RESPONSE_YES: return "Yes";
        case GTK_RESPONSE_NO: return "No";
        default: break;  // closed with Escape or the close box: the declining answer
    }
    // Any other response falls back on the button set's declining answer: a lone Ok still answers
    // "Ok", Yes/No answers "No".
    switch (buttons) {
        case framework::MessageButtons::ok: return "Ok";
        case framework::MessageButtons::ok_cancel: return "Cancel";
        case framework::MessageButtons::yes_no: return "No";
    }
    return "Cancel";
}

void on_response(GtkDialog* dialog, gint response, gpointer data) {
    // Taking ownership here frees the Pending released at connect time; the dialog is destroyed
    // below, so the handler runs once.
    std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
    pending->open->erase(pending->id);
    gtk_widget_destroy(GTK_WIDGET(dialog));
    // Answered last, once the box is out of open_ and destroyed.
    pending->answer(answer_for(response, pending->buttons));
}

struct PendingPrompt {
    std::map<int, GtkDialogs::Open>* open;
    int id;
    GtkEntry* entry;
    GtkDialogs::PromptAnswer answer;
};

void on_prompt_response(GtkDialog* dialog, gint response, gpointer data) {
    std::unique_ptr<PendingPrompt> pending(static_cast<PendingPrompt*>(data));
    std::optional<std::string> text;
    // Read before the dialog is destroyed, since the entry goes with it; any response but OK gives
    // no text.
    if (response == GTK_RESPONSE_OK) text = gtk_entry_get_text(pending->entry);
    pending->open->erase(pending->id);
    gtk_widget_destroy(GTK_WIDGET(dialog));
    pending->answer(std::move(text));
}

// "%s": the page's text is shown as it is, never read as markup or a format.
GtkWidget* new_box(GtkWindow* parent, GtkMessageType type, const std::string& title, const std::string& message) {
    // Modal to its parent and destroyed with it; no buttons here, each caller adds its own.
    GtkWidget* widget = gtk_message_dialog_new(parent, GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                               type, GTK_BUTTONS_NONE, "%s", message.c_str());
    gtk_window_set_title(GTK_WINDOW(widget), title.c_str());
    return widget;
}

void add_cancel_accept(GtkWidget* widget, bool cancel_default) {
    // Both buttons exist either way; cancel_default only picks the default response.
    gtk_dialog_add_button(GTK_DIALOG(widget), "_Cancelar", GTK_RESPONSE_CANCEL);
    gtk_dialog_add_button(GTK_DIALOG(widget), "_Aceptar", GTK_RESPONSE_OK);
    gtk_dialog_set_default_response(GTK_DIALOG(widget), cancel_default ? GTK_RESPONSE_CANCEL : GTK_RESPONSE_OK);
}

}  // namespace

void GtkDialogs::show_message_impl(framework::MessageBox box, framework::MessageAnswer answer) {
    GtkMessageType type = GTK_MESSAGE_INFO;
    if (box.kind == framework::MessageKind::warning) type = GTK_MESSAGE_WARNING;
    if (box.kind == framework::MessageKind::error) type = GTK_MESSAGE_ERROR;
    // A Yes/No box is shown as a question whatever kind was asked.
    if (box.buttons == framework::MessageButtons::yes_no) type = GTK_MESSAGE_QUESTION;

    GtkWidget* widget = new_box(parent_, type, box.title, box.message);
    std::string buttons;
    switch (box.buttons) {
        case framework::MessageButtons::ok:
            gtk_dialog_add_button(GTK_DIALOG(widget), "_Aceptar", GTK_RESPONSE_OK);
            gtk_dialog_set_default_response(GTK_DIALOG(widget), GTK_RESPONSE_OK);
            buttons = "Ok";
            break;
        case framework::MessageButtons::ok_cancel:
            add_cancel_accept(widget, box.declining_default);
            buttons = "OkCancel";
            break;
        case framework::MessageButtons::yes_no:
            gtk_dialog_add_button(GTK_DIALOG(widget), "_No", GTK_RESPONSE_NO);
            gtk_dialog_add_button(GTK_DIALOG(widget), "_Sí", GTK_RESPONSE_YES);
            gtk_dialog_set_default_response(GTK_DIALOG(widget),
                                            box.declining_default ? GTK_RESPONSE_NO : GTK_RESPONSE_YES);
            buttons = "YesNo";
            break;
    }
    // The buttons string recorded here uses the same names as the page's "buttons" argument.
    const int id = remember(Open{widget, box.title, box.message, buttons});
    auto pending = std::make_unique<Pending>(Pending{&open_, id, box.buttons, std::move(answer)});
    // The handler gets the only pointer to Pending; release hands its ownership over.
    g_signal_connect(widget, "response", G_CALLBACK(on_response), pending.release());
    gtk_widget_show_all(widget);
}

void GtkDialogs::show_prompt(const std::string& title, const std::string& message, const std::string& initial,
                             PromptAnswer answer) {
    GtkWidget* widget = new_box(parent_, GTK_MESSAGE_QUESTION, title, message);
    add_cancel_accept(widget, false);
    auto* entry = GTK_ENTRY(gtk_entry_new());
    gtk_entry_set_text(entry, initial.c_str());
    gtk_entry_set_activates_default(entry, TRUE);  // Enter accepts, as in the web view's own prompt
    gtk_container_add(GTK_CONTAINER(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(widget))), GTK_WIDGET(entry));
    const int id = remember(Open{widget, title, message, "OkCancel", entry});
    auto pending = std::make_unique<PendingPrompt>(PendingPrompt{&open_, id, entry, std::move(answer)});
    g_signal_connect(widget, "response", G_CALLBACK(on_prompt_response), pending.release());
    gtk_widget_show_all(widget);
    // Focus goes to the entry after showing, so typing starts there.
    gtk_widget_grab_focus(GTK_WIDGET(entry));
}

int GtkDialogs::remember(Open open) {
    // Ids only grow, so a box closed and another opened never share one.
    const int id = next_id_++;
    open_.emplace(id, std::move(open));
    return id;
}

void run_box_before_window(const framework::MessageBox& box, const std::string& default_title) {
    // A box without a title takes default_title.
    const std::string& title = box.title.empty() ? default_title : box.title;
    GtkWidget* widget = new_box(nullptr, box.kind == framework::MessageKind::error ? GTK_MESSAGE_ERROR : GTK_MESSAGE_INFO,
                                title, box.message);
    gtk_dialog_add_button(GTK_DIALOG(widget), "_Aceptar", GTK_RESPONSE_OK);
    gtk_dialog_set_default_response(GTK_DIALOG(widget), GTK_RESPONSE_OK);
    gtk_window_set_position(GTK_WINDOW(widget), GTK_WIN_POS_CENTER);
    drive_box_before_window(widget, title, box.message);
    // Blocks in a nested main loop until a response, then the box is destroyed here; no Pending is
    // involved.
    gtk_dialog_run(GTK_DIALOG(widget));
    gtk_widget_destroy(widget);
}

}  // namespace morquil::platform::gtk

#include "platform/gtk/gtk_dialogs.hpp"

#include <memory>

namespace morquil::platform::gtk {

namespace {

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
    switch (buttons) {
        case framework::MessageButtons::ok: return "Ok";
        case framework::MessageButtons::ok_cancel: return "Cancel";
        case framework::MessageButtons::yes_no: return "No";
    }
    return "Cancel";
}

void on_response(GtkDialog* dialog, gint response, gpointer data) {
    std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
    pending->open->erase(pending->id);
    gtk_widget_destroy(GTK_WIDGET(dialog));
    pending->answer(answer_for(response, pending->buttons));
}

}  // namespace

void GtkDialogs::show_message_impl(framework::MessageBox box, framework::MessageAnswer answer) {
    GtkMessageType type = GTK_MESSAGE_INFO;
    if (box.kind == framework::MessageKind::warning) type = GTK_MESSAGE_WARNING;
    if (box.kind == framework::MessageKind::error) type = GTK_MESSAGE_ERROR;
    if (box.buttons == framework::MessageButtons::yes_no) type = GTK_MESSAGE_QUESTION;

    // "%s": the page's text is shown as it is, never read as markup or a format.
    GtkWidget* widget = gtk_message_dialog_new(parent_, GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                               type, GTK_BUTTONS_NONE, "%s", box.message.c_str());
    gtk_window_set_title(GTK_WINDOW(widget), box.title.c_str());
    std::string buttons;
    switch (box.buttons) {
        case framework::MessageButtons::ok:
            gtk_dialog_add_button(GTK_DIALOG(widget), "_Aceptar", GTK_RESPONSE_OK);
            gtk_dialog_set_default_response(GTK_DIALOG(widget), GTK_RESPONSE_OK);
            buttons = "Ok";
            break;
        case framework::MessageButtons::ok_cancel:
            gtk_dialog_add_button(GTK_DIALOG(widget), "_Cancelar", GTK_RESPONSE_CANCEL);
            gtk_dialog_add_button(GTK_DIALOG(widget), "_Aceptar", GTK_RESPONSE_OK);
            gtk_dialog_set_default_response(GTK_DIALOG(widget),
                                            box.declining_default ? GTK_RESPONSE_CANCEL : GTK_RESPONSE_OK);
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
    const int id = next_id_++;
    open_.emplace(id, Open{widget, box.title, box.message, buttons});
    auto pending = std::make_unique<Pending>(Pending{&open_, id, box.buttons, std::move(answer)});
    g_signal_connect(widget, "response", G_CALLBACK(on_response), pending.release());
    gtk_widget_show_all(widget);
}

}  // namespace morquil::platform::gtk

#pragma once

// Native message boxes, questions and the text prompt as modal GtkMessageDialogs on the main window.

#include <gtk/gtk.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "framework/dialogs.hpp"

namespace morquil::platform::gtk {

class GtkDialogs final : public framework::Dialogs {
public:
    explicit GtkDialogs(GtkWindow* parent) : parent_(parent) {}

    struct Open {
        GtkWidget* widget;
        std::string title, message, buttons;
        GtkEntry* entry = nullptr;  // the text prompt's field
    };

    // The typed text on "Aceptar" (or Enter), nothing when cancelled or closed.
    using PromptAnswer = std::function<void(std::optional<std::string>)>;
    // A question with a text field holding `initial`, titled and labelled like the other boxes.
    void show_prompt(const std::string& title, const std::string& message, const std::string& initial,
                     PromptAnswer answer);
    // The boxes now open, by number (for the test build's driver).
    [[nodiscard]] const std::map<int, Open>& open_boxes() const noexcept { return open_; }

protected:
    void show_message_impl(framework::MessageBox box, framework::MessageAnswer answer) override;

private:
    int remember(Open open);

    GtkWindow* parent_;
    std::map<int, Open> open_;
    int next_id_ = 1;
};

// A box shown while no window exists yet (a start that cannot go on): waits until it is closed.
void run_box_before_window(const framework::MessageBox& box, const std::string& default_title);

}  // namespace morquil::platform::gtk

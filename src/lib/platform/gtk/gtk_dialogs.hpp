#pragma once

// Native message boxes and questions as modal GtkMessageDialogs on the main window.

#include <gtk/gtk.h>

#include <map>
#include <string>

#include "framework/dialogs.hpp"

namespace morquil::platform::gtk {

class GtkDialogs final : public framework::Dialogs {
public:
    explicit GtkDialogs(GtkWindow* parent) : parent_(parent) {}

    struct Open {
        GtkWidget* widget;
        std::string title, message, buttons;
    };
    // The boxes now open, by number (for the test build's driver).
    [[nodiscard]] const std::map<int, Open>& open_boxes() const noexcept { return open_; }

protected:
    void show_message_impl(framework::MessageBox box, framework::MessageAnswer answer) override;

private:
    GtkWindow* parent_;
    std::map<int, Open> open_;
    int next_id_ = 1;
};

}  // namespace morquil::platform::gtk

#pragma once

// Native message boxes and questions, implemented by the platform layer.

#include <functional>
#include <string>

namespace morquil::framework {

enum class MessageKind { info, warning, error };
enum class MessageButtons { ok, ok_cancel, yes_no };

struct MessageBox {
    std::string title;
    std::string message;
    MessageKind kind = MessageKind::info;
    MessageButtons buttons = MessageButtons::ok;
    // The declining button ("Cancel", "No") as the default, for a question whose "yes" loses data.
    bool declining_default = false;
};

// The button the user chose: "Ok", "Cancel", "Yes" or "No"; closing the box counts as the
// declining answer ("Cancel" or "No"), or "Ok" for a box with one button.
using MessageAnswer = std::function<void(std::string)>;

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Shows the box without blocking the caller; the answer comes later on the main thread.
    // An empty title is replaced by the given default (the product name).
    void show_message(MessageBox box, const std::string& default_title, MessageAnswer answer) {
        if (box.title.empty()) box.title = default_title;
        show_message_impl(std::move(box), answer ? std::move(answer) : [](std::string) {});
    }

protected:
    virtual void show_message_impl(MessageBox box, MessageAnswer answer) = 0;
};

}  // namespace morquil::framework

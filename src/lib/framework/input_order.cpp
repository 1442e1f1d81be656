#include "framework/input_order.hpp"

#include <algorithm>

namespace morquil::framework {

InputVerdict InputOrder::on_event(InputKind kind) {
    if (holding_) return InputVerdict::hold;  // nothing overtakes what is held
    if (kind == InputKind::pointer_press && sent_ > confirmed_) {
        holding_ = true;
        return InputVerdict::hold;
    }
    if (kind == InputKind::key_press) ++sent_;
    return InputVerdict::pass;
}

bool InputOrder::on_page_count(std::uint64_t seen) {
    confirmed_ = std::max(confirmed_, std::min(seen, sent_));
    return confirmed_ == sent_;
}

void InputOrder::give_up(std::uint64_t seen) {
    sent_ = seen;
    confirmed_ = seen;
}

void InputOrder::on_page_loaded() {
    sent_ = 0;
    confirmed_ = 0;
}

bool InputOrder::may_release(InputKind kind) {
    // Keys and other events may follow keys still on their way; only a press waits for them.
    if (!holding_ || (kind == InputKind::pointer_press && sent_ > confirmed_)) return false;
    if (kind == InputKind::key_press) ++sent_;
    return true;
}

}  // namespace morquil::framework

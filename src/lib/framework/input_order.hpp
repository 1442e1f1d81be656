#pragma once

// Keeps the user's input in the order it was given. The web view sends key events and pointer
// events to the page on two separate queues, each event once the page has handled the one before
// it of its kind. While the page's frames are slow, keys typed just before a click can still be
// waiting when the click arrives: the click moves the focus first and those keys land in the field
// it focused. So a pointer press that comes while keys sent to the page are not yet seen by it is
// held, with every input event after it, until the page has seen them all; then the held events
// go on, in order.
//
// This is the rule alone; the platform layer feeds it the events and the page's answers.

#include <cstdint>

namespace morquil::framework {

enum class InputKind { key_press, pointer_press, other };

enum class InputVerdict { pass, hold };

class InputOrder {
public:
    // A fresh input event for the page. `pass`: deliver it now (a key press is counted as sent).
    // `hold`: keep it, in arrival order, until `release` hands it back; asking the page how many
    // keys it has seen is due when `waiting_for_page` turns true.
    [[nodiscard]] InputVerdict on_event(InputKind kind);

    // Whether held events wait for the page's count of keys seen.
    [[nodiscard]] bool waiting_for_page() const noexcept { return holding_ && sent_ > confirmed_; }
    // The key presses the page must have seen before the held events may go.
    [[nodiscard]] std::uint64_t keys_sent() const noexcept { return sent_; }

    // The page's answer: key presses seen since it loaded. True when the held events may go.
    bool on_page_count(std::uint64_t seen);
    // No answer that covers every key in time (a key the page never sees, a page that hangs): the
    // page's count is taken as the truth from now on, so one lost key never delays later clicks.
    void give_up(std::uint64_t seen);
    // A new document: its count starts again at zero.
    void on_page_loaded();

    // Whether the first held event, of this kind, may be delivered now (a key press delivered is
    // counted as sent). False for a held pointer press behind keys sent and not yet seen: it waits
    // again (`waiting_for_page` turns true).
    [[nodiscard]] bool may_release(InputKind kind);
    // Every held event has been delivered: new events pass again.
    void all_released() noexcept { holding_ = false; }

private:
    std::uint64_t sent_ = 0;       // key presses delivered to the page since it loaded
    std::uint64_t confirmed_ = 0;  // of those, how many the page has said it has seen
    bool holding_ = false;         // events are being kept back
};

}  // namespace morquil::framework

// Key press to pixels on the screen, seen from outside the window: sends letter keys to the X
// server (XTest), one every <interval-ms>, and for each one polls a rectangle of the window (the
// field typed into) until its pixels change. Prints each key's time in milliseconds, one per line.
// Usage: tecla_a_pixel <window-id> <x> <y> <width> <height> <keys> <interval-ms> [first letter's index]
// The window must have the keyboard focus and the field's caret must not blink (blinking would
// change the pixels with no key).

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;

struct CloseDisplay {
    void operator()(Display* d) const { XCloseDisplay(d); }
};
struct DestroyImage {
    void operator()(XImage* i) const { XDestroyImage(i); }
};
using ImagePtr = std::unique_ptr<XImage, DestroyImage>;

struct Rectangle {
    Window window;
    int x, y;
    unsigned width, height;
};

ImagePtr grab(Display* d, const Rectangle& r) {
    return ImagePtr(XGetImage(d, r.window, r.x, r.y, r.width, r.height, AllPlanes, ZPixmap));
}

bool same(const XImage& a, const XImage& b) {
    return a.bytes_per_line == b.bytes_per_line && a.height == b.height &&
           std::memcmp(a.data, b.data, static_cast<std::size_t>(a.bytes_per_line) * static_cast<std::size_t>(a.height)) == 0;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 8 && argc != 9) {
        std::fprintf(stderr, "usage: %s <window-id> <x> <y> <width> <height> <keys> <interval-ms> [first]\n", argv[0]);
        return 2;
    }
    const Rectangle region{static_cast<Window>(std::strtoul(argv[1], nullptr, 0)), std::atoi(argv[2]), std::atoi(argv[3]),
                        static_cast<unsigned>(std::atoi(argv[4])), static_cast<unsigned>(std::atoi(argv[5]))};
    const int keys = std::atoi(argv[6]);
    const auto interval = std::chrono::milliseconds(std::atoi(argv[7]));
    const int first = argc == 9 ? std::atoi(argv[8]) : 0;
    const std::unique_ptr<Display, CloseDisplay> display(XOpenDisplay(nullptr));
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    Display* d = display.get();
    const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    for (int i = 0; i < keys; ++i) {
        const ImagePtr before = grab(d, region);
        if (!before) {
            std::fprintf(stderr, "cannot read the window's pixels\n");
            return 1;
        }
        const KeySym sym = XStringToKeysym(std::string(1, letters[static_cast<std::size_t>(first + i) % letters.size()]).c_str());
        const unsigned code = XKeysymToKeycode(d, sym);
        const auto sent = Clock::now();
        XTestFakeKeyEvent(d, code, True, CurrentTime);
        XTestFakeKeyEvent(d, code, False, CurrentTime);
        XFlush(d);
        bool changed = false;
        while (Clock::now() - sent < std::chrono::seconds(2)) {
            const ImagePtr now = grab(d, region);
            if (now && !same(*before, *now)) {
                changed = true;
                break;
            }
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
        if (changed) std::printf("%.2f\n", ms);
        else std::printf("none\n");
        std::fflush(stdout);
        std::this_thread::sleep_until(sent + interval);
    }
    return 0;
}

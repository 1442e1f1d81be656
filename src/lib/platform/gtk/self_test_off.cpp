/*
 * The release build's hooks: no driver object is made, and boxes before a window are left alone.
 */
#include "platform/gtk/self_test.hpp"

namespace morquil::platform::gtk {

std::unique_ptr<SelfTest> make_self_test(GtkWindow*, WebKitWebView*, GtkDialogs&) { return nullptr; }

void drive_box_before_window(GtkWidget*, const std::string&, const std::string&) {}

}  // namespace morquil::platform::gtk

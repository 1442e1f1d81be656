#include "platform/gtk/self_test.hpp"

namespace morquil::platform::gtk {

std::unique_ptr<SelfTest> make_self_test(GtkWindow*, WebKitWebView*, GtkDialogs&) { return nullptr; }

}  // namespace morquil::platform::gtk

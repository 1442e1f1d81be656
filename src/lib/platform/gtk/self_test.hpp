#pragma once

// The test build's driver channel (compiled only into the self-test executable): line-delimited
// JSON requests on standard input, answers and events on standard output. The release build
// links the empty variant and reads nothing of the kind.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <string>

namespace morquil::platform::gtk {

class GtkDialogs;

class SelfTest {
public:
    virtual ~SelfTest() = default;
    virtual void note_load_finished(const char* uri) = 0;
    virtual void note_download(const std::string& path) = 0;
    virtual void note_external(const char* uri) = 0;
    virtual void note_raised() = 0;
    virtual void note_storage_room(bool room) = 0;
};

// Null in the release build.
std::unique_ptr<SelfTest> make_self_test(GtkWindow* window, WebKitWebView* view, GtkDialogs& dialogs);

// A box shown before any window (the start cannot go on): the test build tells the driver what it
// says and closes it on the driver's next line, or at once when there is no driver. Nothing in the
// release build.
void drive_box_before_window(GtkWidget* dialog, const std::string& title, const std::string& message);

}  // namespace morquil::platform::gtk

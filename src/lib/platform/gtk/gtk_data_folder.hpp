#pragma once

// The web view's data folder on disk: made when missing, read for what app/data_folder.hpp judges,
// and watched while the window runs so that the page hears when it can no longer take a write.

#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <string>

#include "app/data_folder.hpp"
#include "framework/result.hpp"
#include "platform/gtk/gobject_ptr.hpp"

namespace morquil::platform::gtk {

// The identifier under the user's data folder ($XDG_DATA_HOME), and the same under the default
// data folder (~/.local/share), which gets the plain application id.
std::string data_folder_path(const std::string& identifier);
std::string default_data_folder_path(const std::string& identifier);

// Makes the folder with any missing parents; the error carries the system's cause.
Result<void> make_data_folder(const std::string& folder);

struct FolderCheck {
    app::FolderReading reading;
    std::string cause;  // for the line on standard error: the entry that cannot be written, or the room left
};

// At start: a file is made, written and removed in the folder, and every entry already in it must
// be writable (a folder once used by another account or by root holds files the user cannot
// change). `thorough` off (the running watch): only the folder itself and its file system.
FolderCheck check_data_folder(const std::string& folder, bool thorough);

// Reads the folder every app::kFolderWatchSeconds and tells the page's top frame, from the next
// document on and at once in the current one, whether a write still has room. `noted` hears each
// change (the test build's driver).
class DataFolderWatch {
public:
    DataFolderWatch(std::string folder, WebKitWebView* view, WebKitUserContentManager* content,
                    std::string page_pattern, std::function<void(bool)> noted);
    ~DataFolderWatch();
    DataFolderWatch(const DataFolderWatch&) = delete;
    DataFolderWatch& operator=(const DataFolderWatch&) = delete;

private:
    static gboolean tick(gpointer self);
    void tell_page(bool room);

    std::string folder_;
    WebKitWebView* view_;
    GObjectPtr<WebKitUserContentManager> content_;
    std::string page_pattern_;
    std::function<void(bool)> noted_;
    std::unique_ptr<WebKitUserScript, decltype(&webkit_user_script_unref)> script_{nullptr, &webkit_user_script_unref};
    bool room_ = true;  // the start found room, or the window would not be there
    guint timer_ = 0;
};

}  // namespace morquil::platform::gtk

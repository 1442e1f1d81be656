/*
 * Finds, makes and checks the web view's data folder. While the window runs, it polls the folder
 * on a GLib timer and tells the page through a user script when the room to write changes. The
 * watch passes each reading to app::folder_state and acts only on a change, so the page hears
 * transitions, not ticks.
 */
#include "platform/gtk/gtk_data_folder.hpp"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace morquil::platform::gtk {

namespace {

std::uint64_t free_bytes(const std::string& folder, bool& read_only) {
    struct statvfs fs {};
    // On failure the space reads 0 and read_only stays false.
    if (::statvfs(folder.c_str(), &fs) != 0) return 0;
    read_only = (fs.f_flag & ST_RDONLY) != 0;
    // Blocks free to an ordinary user times fragment size: 1000 blocks of 4096 bytes give
    // 4,096,000.
    return static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
}

// A file made, written and removed, as the web view's storage will do there: the system's error, or 0.
int probe_write(const std::string& folder) {
    // g_mkstemp_full replaces the six X's with a unique tail, so the probe never overwrites an
    // existing file.
    std::string name = folder + "/.morquil-escritura-XXXXXX";
    const int fd = g_mkstemp_full(name.data(), O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    const int error = ::write(fd, "x", 1) == 1 ? 0 : errno;
    ::close(fd);
    ::unlink(name.c_str());
    return error;
}

// The first entry under the folder that this user cannot write, with its cause.
std::string unwritable_entry(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::none, error), end; !error && it != end;
         it.increment(error)) {
        // Links are skipped, since access() would judge their targets instead.
        if (it->is_symlink(error)) continue;
        if (::access(it->path().c_str(), W_OK) != 0) return it->path().string() + ": " + std::strerror(errno);
    }
    if (error) return folder + ": " + error.message();
    return {};
}

}  // namespace

std::string data_folder_path(const std::string& identifier) {
    return std::string(g_get_user_data_dir()) + "/" + identifier;
}

std::string default_data_folder_path(const std::string& identifier) {
    return std::string(g_get_home_dir()) + "/.local/share/" + identifier;
}

Result<void> make_data_folder(const std::string& folder) {
    // Made 0700, private to the user; the cause comes from errno as the call left it.
    if (g_mkdir_with_parents(folder.c_str(), 0700) != 0) return make_error(ErrorCode::internal, g_strerror(errno));
    return {};
}

FolderCheck check_data_folder(const std::string& folder, bool thorough) {
    FolderCheck check;
    bool read_only = false;
    check.reading.free_bytes = free_bytes(folder, read_only);
    std::string cause;
    // Causes are tried from the cheapest: a read-only file system, then the folder's own write
    // permission, then, only when thorough, the probe and the walk over entries.
    if (read_only) {
        cause = std::strerror(EROFS);
    } else if (::access(folder.c_str(), W_OK) != 0) {
        cause = std::strerror(errno);
    } else if (thorough) {
        // A full disk may refuse the probe's one byte: that is the room's matter, judged apart.
        const int error = probe_write(folder);
        if (error != 0 && error != ENOSPC && error != EDQUOT) cause = std::strerror(error);
        // The entry walk runs only when the probe left no cause.
        if (cause.empty()) cause = unwritable_entry(folder);
    }
    check.reading.writable = cause.empty();
    // With no cause, the line reports the room instead, such as "4096000 bytes free".
    check.cause = cause.empty() ? std::to_string(check.reading.free_bytes) + " bytes free" : cause;
    return check;
}

DataFolderWatch::DataFolderWatch(std::string folder, WebKitWebView* view, WebKitUserContentManager* content,
                                 std::string page_pattern, std::function<void(bool)> noted)
    : folder_(std::move(folder)),
      view_(view),
      content_(GObjectPtr<WebKitUserContentManager>::retain(content)),
      page_pattern_(std::move(page_pattern)),
      noted_(std::move(noted)) {
    // The timer holds this as its data, so the destructor must remove it before the object goes.
    timer_ = g_timeout_add_seconds(app::kFolderWatchSeconds, &DataFolderWatch::tick, this);
}

DataFolderWatch::~DataFolderWatch() {
    if (timer_) g_source_remove(timer_);
}

gboolean DataFolderWatch::tick(gpointer self) {
    auto* watch = static_cast<DataFolderWatch*>(self);
    const bool room = app::folder_state(check_data_folder(watch->folder_, false).reading) == app::FolderState::usable;
    // room_ starts true, so the first tick that finds no room is the first message the page gets.
    if (room != watch->room_) {
        watch->room_ = room;
        watch->tell_page(room);
    }
    return G_SOURCE_CONTINUE;
}

void DataFolderWatch::tell_page(bool room) {
    const std::string script = app::storage_room_script(room);
    // Every later document (a reload) starts with the flag; the current one gets it now.
    if (script_) webkit_user_content_manager_remove_script(content_.get(), script_.get());
    const gchar* allow[] = {page_pattern_.c_str(), nullptr};
    script_.reset(webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                         WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr));
    webkit_user_content_manager_add_script(content_.get(), script_.get());
    webkit_web_view_evaluate_javascript(view_, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (noted_) noted_(room);
}

}  // namespace morquil::platform::gtk

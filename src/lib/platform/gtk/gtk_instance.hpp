#pragma once

// One program per data folder (app/single_instance.hpp): the lock on the folder, and the unique
// application on the session bus through which a second start brings the running window to the
// front.

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <string>

#include "framework/folder_lock.hpp"
#include "platform/gtk/gobject_ptr.hpp"

namespace morquil::platform::gtk {

class Instance {
    struct Claimed {  // only `claim` makes one, yet through std::make_unique
        explicit Claimed() = default;
    };

public:
    enum class Start {
        first,           // this process holds the folder: it opens the window
        raised_other,    // the running program on the bus was asked to show its window
        held_elsewhere,  // another process holds the folder's lock and the bus did not reach it
        no_lock,         // the lock file could not be made or locked (see `cause`)
    };

    // Call after the toolkit is initialised and the folder exists.
    static std::unique_ptr<Instance> claim(const std::string& identifier, const std::string& folder,
                                           const std::string& default_folder);

    Instance(Claimed, GObjectPtr<GtkApplication> app, framework::FolderLock lock, Start start);
    ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    [[nodiscard]] Start start() const noexcept { return start_; }
    [[nodiscard]] const std::string& cause() const noexcept { return lock_.cause(); }

    // What a later start on the same folder asks for: the window, to the front.
    void on_raise(std::function<void()> raise) { raise_ = std::move(raise); }

private:
    void activate_cb(GApplication*) {
        if (raise_) raise_();
    }

    GObjectPtr<GtkApplication> app_;
    framework::FolderLock lock_;
    Start start_;
    std::function<void()> raise_;
    gulong activate_id_ = 0;
};

}  // namespace morquil::platform::gtk

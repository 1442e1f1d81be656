#include "platform/gtk/gtk_instance.hpp"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/single_instance.hpp"

namespace morquil::platform::gtk {

namespace {

// Two spellings of one folder (a symbolic link, "a/../b") must give one name.
std::string canonical(const std::string& folder) {
    std::error_code ignored;
    const auto path = std::filesystem::weakly_canonical(folder, ignored);
    return path.empty() ? folder : path.string();
}

}  // namespace

Instance::Instance(Claimed, GObjectPtr<GtkApplication> app, framework::FolderLock lock, Start start)
    : app_(std::move(app)), lock_(std::move(lock)), start_(start) {
    if (app_ && start_ == Start::first) activate_id_ = connect<&Instance::activate_cb>(app_.get(), "activate", this);
}

Instance::~Instance() {
    if (activate_id_) g_signal_handler_disconnect(app_.get(), activate_id_);
}

std::unique_ptr<Instance> Instance::claim(const std::string& identifier, const std::string& folder,
                                          const std::string& default_folder) {
    const std::string id = app::instance_id(identifier, canonical(folder), canonical(default_folder));
    auto app = GObjectPtr<GtkApplication>::adopt(gtk_application_new(id.c_str(), G_APPLICATION_DEFAULT_FLAGS));
    GError* error = nullptr;
    // Without a session bus this registers as the only instance there is; the lock then decides.
    if (!g_application_register(G_APPLICATION(app.get()), nullptr, &error)) {
        std::fprintf(stderr, "morquil: the session bus refused the application %s: %s\n", id.c_str(),
                     error ? error->message : "");
        if (error) g_error_free(error);
        app = {};
    }
    if (app && g_application_get_is_remote(G_APPLICATION(app.get()))) {
        // Asks the running one to activate (with this start's startup id, so that the desktop lets
        // its window come to the front), sends the call and lets go of the bus, all as GApplication
        // does for a remote instance.
        g_application_run(G_APPLICATION(app.get()), 0, nullptr);
        return std::make_unique<Instance>(Claimed{}, std::move(app), framework::FolderLock(), Start::raised_other);
    }
    auto lock = framework::FolderLock::take(folder + "/" + std::string(app::kInstanceLockName));
    Start start = Start::first;
    if (lock.outcome() == framework::FolderLock::Outcome::held_elsewhere) start = Start::held_elsewhere;
    if (lock.outcome() == framework::FolderLock::Outcome::unavailable) start = Start::no_lock;
    return std::make_unique<Instance>(Claimed{}, std::move(app), std::move(lock), start);
}

}  // namespace morquil::platform::gtk

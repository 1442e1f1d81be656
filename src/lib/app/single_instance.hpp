#pragma once

// One program per data folder. The program holds a lock on a file in its data folder for as long
// as it runs (framework/folder_lock.hpp): that alone keeps a second window off the same records,
// with or without a session bus. On the session bus it is also a unique application, named after
// its data folder, so that a second start on the same folder asks the running one to bring its
// window to the front and ends; starts on other data folders (another XDG_DATA_HOME) have names
// of their own and each keep their own window.

#include <string>
#include <string_view>

namespace morquil::app {

// The application id on the bus: the identifier itself for the default data folder (so that the
// desktop matches the window to its desktop entry), else the identifier with a last element made
// from the folder's path.
[[nodiscard]] std::string instance_id(std::string_view identifier, std::string_view folder,
                                      std::string_view default_folder);

// The lock file's name inside the data folder.
inline constexpr std::string_view kInstanceLockName = "morquil.lock";

// The line on standard error of a second start that could not reach the running program on the bus.
[[nodiscard]] std::string already_running_line(std::string_view folder);

}  // namespace morquil::app

#pragma once

// Whether the web view's data folder can keep the page's records. Checked before the window opens
// (a folder that fails ends the start as one that cannot be created does: a line on standard error,
// an error box, exit code 101) and watched while the window runs, so that the page does not tell a
// write as stored when the folder could not take it.

#include <cstdint>
#include <string>

#include "framework/dialogs.hpp"

namespace morquil::app {

// The room the page's storage may need. Local storage holds up to 5,242,880 characters per origin,
// which WebKit keeps at two bytes a character as soon as one of them lies beyond Latin-1 (10 MiB),
// in an SQLite database that writes the pages a change replaces to its journal before it writes
// them into the database: a change of the whole content needs room for both copies (20 MiB). The
// last 4 MiB cover the database's own pages, the web view's other files (cookies, caches) and what
// other programs write meanwhile.
inline constexpr std::uint64_t kStorageRoomBytes = 2ull * (5'242'880ull * 2) + 4ull * 1024 * 1024;

// How often the running host reads the folder again.
inline constexpr unsigned kFolderWatchSeconds = 1;

enum class FolderState { usable, cannot_create, not_writable, no_room };

// What the platform reads of the folder.
struct FolderReading {
    bool writable = false;         // a file can be made in it and everything in it can be written
    std::uint64_t free_bytes = 0;  // room left on its file system for a writer without privileges
};

[[nodiscard]] FolderState folder_state(const FolderReading& reading);

// The line for standard error (the host's own language there), with the system's cause.
[[nodiscard]] std::string folder_problem_line(FolderState state, const std::string& folder, const std::string& cause);

// The error box the user sees before the program ends: what is wrong, where, and what to do.
[[nodiscard]] framework::MessageBox folder_problem_box(FolderState state, const std::string& folder,
                                                       std::uint64_t free_bytes);

// Script for the page's top frame: sets `window.__MORQUIL_DISCO_SIN_SITIO__` (read by
// web/host/disco.ts before the page tells a write as stored).
[[nodiscard]] std::string storage_room_script(bool room);

}  // namespace morquil::app

#pragma once

// What the window does when the user closes it. Before the window goes, the host runs
// `kBeforeCloseScript` in the page: it calls the page's flush hook
// (`window.__MORQUIL_ANTES_DE_CERRAR__`, which writes every pending change to local storage and
// answers whether everything is stored), then waits behind those writes on WebKit's storage queue.
// When the page says that its last write was refused, the user is asked first.

#include <nlohmann/json.hpp>

#include "framework/dialogs.hpp"

namespace morquil::app {

// A function body for WebKit's async script call; answers {"guardado": bool}.
extern const char* const kBeforeCloseScript;

enum class CloseStep { close, ask };

// The step for the page's answer; a missing or unreadable answer (a page that has not loaded, a
// hung page cut off by the host's limit) closes, as there is nothing more to wait for.
[[nodiscard]] CloseStep close_step(const nlohmann::json& answer);

// The yes/no question for a page whose last write was refused: yes closes, no keeps the window.
[[nodiscard]] framework::MessageBox unsaved_changes_question();

}  // namespace morquil::app

#pragma once

// What the window does when the user closes it. Before the window goes, the host runs
// `kBeforeCloseScript` in the page: it calls the page's flush hook
// (`window.__MORQUIL_ANTES_DE_CERRAR__`, which writes every pending change to local storage and
// answers whether everything is stored, and what the page holds that only its own save would
// store), then waits behind those writes on WebKit's storage queue. When the page says that its
// last write was refused, or that a screen holds edits not saved yet, the user is asked first.

#include <optional>

#include <nlohmann/json.hpp>

#include "framework/dialogs.hpp"

namespace morquil::app {

// A function body for WebKit's async script call; answers {"guardado": bool, "pregunta"?: string}.
extern const char* const kBeforeCloseScript;

// The yes/no question to ask before closing, for the page's answer: yes closes, no keeps the
// window. A refused write asks about the storage; else the page's own question (`pregunta`) about
// edits a screen holds unsaved. None closes at once, as does a missing or unreadable answer (a page
// that has not loaded, a hung page cut off by the host's limit): there is nothing more to wait for.
[[nodiscard]] std::optional<framework::MessageBox> close_question(const nlohmann::json& answer);

}  // namespace morquil::app

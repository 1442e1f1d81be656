/*
 * Builds the question asked before the window closes, from the JSON that kBeforeCloseScript
 * returns. A refused write takes precedence over the page's own question, and any other answer
 * lets the window close at once.
 */
#include "app/closing.hpp"

#include <string>
#include <utility>

namespace morquil::app {

// A flush hook that throws counts as not stored. Without a hook, the script answers stored with no
// question. Awaiting indexedDB.databases() is what queues the answer behind the pending storage
// work.
const char* const kBeforeCloseScript = R"js(
let guardado = true;
let pregunta = '';
const antesDeCerrar = window.__MORQUIL_ANTES_DE_CERRAR__;
if (typeof antesDeCerrar === 'function') {
  try {
    const respuesta = antesDeCerrar();
    guardado = respuesta?.guardado !== false;
    if (typeof respuesta?.pregunta === 'string') pregunta = respuesta.pregunta;
  } catch (error) {
    guardado = false;
  }
}
if (typeof indexedDB !== 'undefined' && indexedDB.databases) await indexedDB.databases();
return { guardado, pregunta };
)js";

namespace {

framework::MessageBox yes_no_warning(std::string message) {
    framework::MessageBox box;
    box.message = std::move(message);
    box.kind = framework::MessageKind::warning;
    box.buttons = framework::MessageButtons::yes_no;
    // "No" is the default button, so a hasty Enter keeps the window open.
    box.declining_default = true;
    return box;
}

}  // namespace

std::optional<framework::MessageBox> close_question(const nlohmann::json& answer) {
    if (!answer.is_object()) return std::nullopt;
    const auto stored = answer.find("guardado");
    // Only an explicit false counts as a refused write. A missing or non-boolean "guardado" falls
    // through to the question check.
    if (stored != answer.end() && stored->is_boolean() && !stored->get<bool>()) {
        return yes_no_warning(
            "No se han podido guardar los cambios recientes: el almacenamiento local de la aplicación está lleno o "
            "no responde, y si cierras ahora se perderán.\n\n"
            "Antes de cerrar, exporta una copia de seguridad (Utilidades → Exportar copia) para no perderlos.\n\n"
            "¿Cerrar Morquil de todos modos?");
    }
    const auto question = answer.find("pregunta");
    // An empty question string asks nothing, so the window closes.
    if (question != answer.end() && question->is_string() && !question->get_ref<const std::string&>().empty()) {
        return yes_no_warning(question->get<std::string>());
    }
    return std::nullopt;
}

}  // namespace morquil::app

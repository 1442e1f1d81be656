#include "app/closing.hpp"

namespace morquil::app {

const char* const kBeforeCloseScript = R"js(
let guardado = true;
const antesDeCerrar = window.__MORQUIL_ANTES_DE_CERRAR__;
if (typeof antesDeCerrar === 'function') {
  try {
    guardado = antesDeCerrar()?.guardado !== false;
  } catch (error) {
    guardado = false;
  }
}
if (typeof indexedDB !== 'undefined' && indexedDB.databases) await indexedDB.databases();
return { guardado };
)js";

CloseStep close_step(const nlohmann::json& answer) {
    if (answer.is_object()) {
        const auto stored = answer.find("guardado");
        if (stored != answer.end() && stored->is_boolean() && !stored->get<bool>()) return CloseStep::ask;
    }
    return CloseStep::close;
}

framework::MessageBox unsaved_changes_question() {
    framework::MessageBox box;
    box.message =
        "No se han podido guardar los cambios recientes: el almacenamiento local de la aplicación está lleno o "
        "no responde, y si cierras ahora se perderán.\n\n"
        "Antes de cerrar, exporta una copia de seguridad (Utilidades → Exportar copia) para no perderlos.\n\n"
        "¿Cerrar Morquil de todos modos?";
    box.kind = framework::MessageKind::warning;
    box.buttons = framework::MessageButtons::yes_no;
    box.declining_default = true;
    return box;
}

}  // namespace morquil::app

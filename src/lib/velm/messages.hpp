#pragma once
// The command's texts. The page sorts them by the words they contain ("timeout", "tiempo"…),
// so every one of them is part of the contract: change none without the page.

#include <string>
#include <string_view>

namespace morquil::velm {

inline constexpr std::string_view kCommandName = "velm_request";

inline constexpr std::string_view kMsgSoloFuenteOficial =
    "El transporte solo permite consultar la fuente oficial VELM.";
inline constexpr std::string_view kMsgSesionHttp = "No se pudo acceder a la sesión HTTP.";
inline constexpr std::string_view kMsgMetodoNoPermitido = "Método HTTP no permitido.";
inline constexpr std::string_view kMsgTimeout = "Timeout al consultar la fuente oficial VELM.";

inline std::string cat(std::string_view a, std::string_view b, std::string_view c = {}) {
    std::string s;
    s.reserve(a.size() + b.size() + c.size());
    s.append(a).append(b).append(c);
    return s;
}

inline std::string invalid_args_message(std::string_view key, std::string_view reason) {
    return cat(cat("invalid args `", key, "` for command `"), kCommandName, cat("`: ", reason));
}
inline std::string missing_key_reason(std::string_view key) {
    return cat(cat("command ", kCommandName, " missing required key "), key);
}
inline std::string ruta_no_valida_message(std::string_view why) { return cat("Ruta VELM no válida: ", why); }
inline std::string cliente_http_message(std::string_view why) { return cat("No se pudo crear el cliente HTTP: ", why); }
inline std::string conexion_message(std::string_view why) {
    return cat("Error de conexión con la fuente oficial VELM: ", why);
}
inline std::string http_status_message(long code, std::string_view reason) {
    return cat("La fuente oficial respondió con HTTP ", cat(std::to_string(code), " ", reason), ".");
}
inline std::string lectura_message(std::string_view why) { return cat("No se pudo leer la respuesta VELM: ", why); }
// A fault of the program itself (an exception outside the steps): the page still gets an answer.
inline std::string interno_message(std::string_view why) { return cat("Error interno del transporte VELM: ", why); }

// Gives the message for a method other than "GET" or "POST", as a new string.
inline std::string method_not_allowed_message() { return std::string(kMsgMetodoNoPermitido); }

}  // namespace morquil::velm

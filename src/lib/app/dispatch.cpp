#include "app/dispatch.hpp"

#include <exception>

#include "app/velm.hpp"

namespace morquil::app {

bool dispatch_app_command(framework::Invocation inv) {
    if (inv.command != kVelmCommand) return false;  // byte-wise: case and blanks matter
    const auto tasks = inv.app.tasks;
    if (!tasks) {
        inv.responder.reject("No hay dónde ejecutar la orden " + inv.command + ".", ErrorCode::internal);
        return true;
    }
    // The task must not own the pool it runs on: were it the last owner, the pool would be destroyed
    // on one of its own workers, which cannot join itself.
    inv.app.tasks.reset();
    tasks->spawn([inv = std::move(inv)] { run_velm_request(inv); });
    return true;
}

void run_velm_request(const framework::Invocation& inv) {
    try {
        const auto sessions = inv.app.state ? inv.app.state->get<velm::VelmSessions>() : nullptr;
        if (!sessions) {
            inv.responder.reject("El estado de sesiones VELM no está registrado.", ErrorCode::internal);
            return;
        }
        auto result = velm::velm_request(inv.args, *sessions);
        if (result) {
            inv.responder.resolve(std::move(result).value());
        } else {
            inv.responder.reject(result.error().message, result.error().code);
        }
    } catch (const std::exception& e) {
        inv.responder.reject(std::string("Error interno al consultar la fuente oficial VELM: ") + e.what(),
                             ErrorCode::internal);
    } catch (...) {
        inv.responder.reject("Error interno al consultar la fuente oficial VELM.", ErrorCode::internal);
    }
}

Result<void> setup_hook(framework::App&) { return {}; }

}  // namespace morquil::app

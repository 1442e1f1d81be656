#pragma once

// What a command may reach of the running application: its managed state and its task pool.

#include <memory>

#include "framework/managed_state.hpp"
#include "framework/task_pool.hpp"

namespace morquil::framework {

struct AppHandle {
    std::shared_ptr<const ManagedState> state;
    std::shared_ptr<TaskPool> tasks;
};

}  // namespace morquil::framework

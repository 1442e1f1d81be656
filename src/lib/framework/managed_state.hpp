#pragma once

// Managed state kept by type: at most one value per type, alive as long as the application.

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "framework/result.hpp"

namespace morquil::framework {

std::string demangled_type_name(const std::type_info& type);

class ManagedState {
public:
    template <typename T>
    Result<void> manage(std::shared_ptr<T> value) {
        const std::type_index key(typeid(T));
        if (values_.contains(key)) {
            return make_error(ErrorCode::internal,
                              "state for type '" + demangled_type_name(typeid(T)) + "' is already being managed");
        }
        values_.emplace(key, std::shared_ptr<void>(std::move(value)));
        return {};
    }

    // Shared ownership, so a detached task keeps the state alive even if the registry goes first.
    template <typename T>
    std::shared_ptr<T> get() const {
        const auto it = values_.find(std::type_index(typeid(T)));
        if (it == values_.end()) return nullptr;
        return std::static_pointer_cast<T>(it->second);
    }

    [[nodiscard]] std::size_t size() const noexcept { return values_.size(); }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> values_;
};

}  // namespace morquil::framework

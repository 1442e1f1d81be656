/*
 * Reads the page's declared sheet and margins from JSON into a PageSetup. The whole setup is
 * rejected on any missing, mistyped or out-of-range member. It also tells whether a sheet is A4
 * either way round.
 */
#include "framework/page_setup.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

namespace morquil::framework {

namespace {

constexpr double kMinSheetMm = 50;
constexpr double kMaxSheetMm = 1500;
constexpr double kA4ShortMm = 210;
constexpr double kA4LongMm = 297;

std::optional<double> length_at(const nlohmann::json& value) {
    if (!value.is_number()) return std::nullopt;
    const double mm = value.get<double>();
    if (!std::isfinite(mm) || mm < 0) return std::nullopt;
    return mm;
}

// So 210.6 by 296.5 still counts as A4.
bool near(double a, double b) { return std::fabs(a - b) <= 1.0; }

}  // namespace

bool PageSetup::is_a4() const noexcept {
    return (near(width_mm, kA4ShortMm) && near(height_mm, kA4LongMm)) ||
           (near(width_mm, kA4LongMm) && near(height_mm, kA4ShortMm));
}

std::optional<PageSetup> parse_page_setup(std::string_view json) {
    // Parsed without exceptions: bad JSON gives a discarded value, which is not an object.
    const auto doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    const auto sheet_side = [&](const char* key) -> std::optional<double> {
        const auto it = doc.find(key);
        if (it == doc.end()) return std::nullopt;
        const auto mm = length_at(*it);
        if (!mm || *mm < kMinSheetMm || *mm > kMaxSheetMm) return std::nullopt;
        return mm;
    };
    const auto width = sheet_side("width_mm");
    const auto height = sheet_side("height_mm");
    if (!width || !height) return std::nullopt;
    const auto margins = doc.find("margins_mm");
    if (margins == doc.end() || !margins->is_array() || margins->size() != 4) return std::nullopt;
    // In the order top, right, bottom, left, matching the fields that follow height in PageSetup.
    double m[4] = {};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto value = length_at((*margins)[i]);
        if (!value) return std::nullopt;
        m[i] = *value;
    }
    PageSetup setup{width.value(), height.value(), m[0], m[1], m[2], m[3]};
    // Each pair of opposite margins may take at most half the side: on a 210 mm width, 60 left
    // plus 50 right is 110, over 105, so it fails.
    if (setup.left_mm + setup.right_mm > setup.width_mm / 2 || setup.top_mm + setup.bottom_mm > setup.height_mm / 2) {
        return std::nullopt;
    }
    return setup;
}

}  // namespace morquil::framework

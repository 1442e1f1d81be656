#pragma once

// The page a document to be printed declares, as the page tells the host before it prints: the
// web view's print path takes neither the size nor the margins from the document's own style.

#include <optional>
#include <string_view>

namespace morquil::framework {

struct PageSetup {
    double width_mm = 0;  // as the page is read: wider than high for a landscape page
    double height_mm = 0;
    double top_mm = 0;
    double right_mm = 0;
    double bottom_mm = 0;
    double left_mm = 0;

    [[nodiscard]] bool landscape() const noexcept { return width_mm > height_mm; }
    // True when the sheet is A4 (either way round), give or take a millimetre of rounding.
    [[nodiscard]] bool is_a4() const noexcept;
};

// Reads {"width_mm":…,"height_mm":…,"margins_mm":[top,right,bottom,left]}; nothing for anything
// else, for a sheet outside 50–1500 mm, or for margins that leave less than half of it.
std::optional<PageSetup> parse_page_setup(std::string_view json);

}  // namespace morquil::framework

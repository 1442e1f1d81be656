#pragma once

// The file name the print dialog proposes for a print to file, as the page names the document it
// prints ("Informe_EXP-2026-001"): the dialog would otherwise offer "output.pdf" for every one.

#include <string>
#include <string_view>

namespace morquil::framework {

// A base name, never a path: separators and control characters become "_", leading dots and
// spaces go (no hidden file, no ".."), at most 120 bytes of whole UTF-8 characters, and a trailing
// ".pdf" is dropped, since the dialog adds the extension of the format chosen. Empty when nothing
// is left or the text is not UTF-8.
std::string safe_print_basename(std::string_view name);

// The "file_name" member of the page's print message, made safe; empty when there is none.
std::string print_basename_from(std::string_view json);

}  // namespace morquil::framework

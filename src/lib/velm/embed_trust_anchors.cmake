# Writes the PEM certificates of INPUTS ("|"-separated files) into OUTPUT as a byte array, so
# that the program carries its own trust anchors and never reads a certificate store at run time.
string(REPLACE "|" ";" files "${INPUTS}")
set(pem "")
foreach(f IN LISTS files)
  file(READ "${f}" text)
  # Keep only the certificate blocks: comments and blank lines of a bundle are not needed.
  string(REGEX MATCHALL "-----BEGIN CERTIFICATE-----[^-]+-----END CERTIFICATE-----" blocks "${text}")
  foreach(b IN LISTS blocks)
    string(APPEND pem "${b}\n")
  endforeach()
endforeach()
string(REGEX MATCHALL "-----BEGIN CERTIFICATE-----" begins "${pem}")
list(LENGTH begins count)
if(count EQUAL 0)
  message(FATAL_ERROR "no certificate found in ${INPUTS}")
endif()
file(WRITE "${OUTPUT}.pem.tmp" "${pem}")
file(READ "${OUTPUT}.pem.tmp" hex HEX)
file(REMOVE "${OUTPUT}.pem.tmp")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
"// Generated at build time from: ${INPUTS}\n"
"#include \"velm/trust_anchors.hpp\"\n\n"
"namespace morquil::velm {\n"
"namespace {\n"
"constexpr unsigned char kPem[] = {\n${bytes}\n};\n"
"}  // namespace\n\n"
"std::string_view compiled_trust_anchors() noexcept {\n"
"    return {reinterpret_cast<const char*>(kPem), sizeof kPem};\n"
"}\n\n"
"std::size_t compiled_trust_anchor_count() noexcept { return ${count}; }\n"
"}  // namespace morquil::velm\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")

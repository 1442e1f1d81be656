# The desktop host: framework, configuration, page assets, platform layer, executable, tests.

find_package(Threads REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
pkg_check_modules(BROTLI REQUIRED IMPORTED_TARGET libbrotlidec libbrotlienc)

set(HOST_SRC ${CMAKE_CURRENT_SOURCE_DIR}/src)
set(HOST_GEN ${CMAKE_CURRENT_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${HOST_GEN})

find_program(MORQUIL_NPX npx)
if(MORQUIL_NPX)
  set(_page_default ON)
else()
  set(_page_default OFF)
endif()
option(MORQUIL_BUILD_PAGE "Run the page build (npx vite build) when dist/ is missing or stale" ${_page_default})
option(MORQUIL_SELF_TEST "Also build morquil-selftest, the test build driven by tests/host-e2e" ${MORQUIL_BUILD_TESTS})

# --- build-time generator -------------------------------------------------------------------------
add_executable(morquil_embed_assets ${HOST_SRC}/tools/embed_assets.cpp)
target_link_libraries(morquil_embed_assets PRIVATE PkgConfig::BROTLI)

# --- the page, built and embedded ------------------------------------------------------------------
if(MORQUIL_BUILD_PAGE)
  add_custom_target(morquil_page_build
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR} -DNPX=${MORQUIL_NPX}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/page_build.cmake
    COMMENT "Checking the page build (dist/)"
    VERBATIM)
endif()
add_custom_target(morquil_page_assets
  COMMAND morquil_embed_assets page ${CMAKE_CURRENT_SOURCE_DIR}/dist ${HOST_GEN}/page_assets.cpp
  BYPRODUCTS ${HOST_GEN}/page_assets.cpp
  COMMENT "Embedding dist/ (Brotli)"
  VERBATIM)
if(MORQUIL_BUILD_PAGE)
  add_dependencies(morquil_page_assets morquil_page_build)
endif()

add_custom_command(
  OUTPUT ${HOST_GEN}/window_icon.cpp
  COMMAND morquil_embed_assets bytes morquil_window_icon_rgba ${CMAKE_CURRENT_SOURCE_DIR}/icons/32x32.rgba
          ${HOST_GEN}/window_icon.cpp
  DEPENDS morquil_embed_assets ${CMAKE_CURRENT_SOURCE_DIR}/icons/32x32.rgba
  VERBATIM)

# --- the portable core (no GTK) ----------------------------------------------------------------------
add_library(morquil_core STATIC
  ${HOST_SRC}/lib/framework/acl.cpp
  ${HOST_SRC}/lib/framework/bridge.cpp
  ${HOST_SRC}/lib/framework/builder.cpp
  ${HOST_SRC}/lib/framework/downloads.cpp
  ${HOST_SRC}/lib/framework/fatal.cpp
  ${HOST_SRC}/lib/framework/folder_lock.cpp
  ${HOST_SRC}/lib/framework/managed_state.cpp
  ${HOST_SRC}/lib/framework/navigation.cpp
  ${HOST_SRC}/lib/framework/page_setup.cpp
  ${HOST_SRC}/lib/framework/print_name.cpp
  ${HOST_SRC}/lib/framework/plugins.cpp
  ${HOST_SRC}/lib/framework/task_pool.cpp
  ${HOST_SRC}/lib/framework/z85.cpp
  ${HOST_SRC}/lib/framework/input_order.cpp
  ${HOST_SRC}/lib/config/app_context.cpp
  ${HOST_SRC}/lib/assets/page_asset_store.cpp
  ${HOST_SRC}/lib/assets/page_request.cpp
  ${HOST_SRC}/lib/app/closing.cpp
  ${HOST_SRC}/lib/app/data_folder.cpp
  ${HOST_SRC}/lib/app/single_instance.cpp
  ${HOST_SRC}/lib/app/context_thread.cpp
  ${HOST_SRC}/lib/app/dispatch.cpp
  ${HOST_GEN}/window_icon.cpp)
target_include_directories(morquil_core PUBLIC ${HOST_SRC}/lib)
target_link_libraries(morquil_core PUBLIC morquil_base nlohmann_json::nlohmann_json PkgConfig::BROTLI Threads::Threads)
if(TARGET morquil_velm)
  target_link_libraries(morquil_core PUBLIC morquil_velm)
  target_compile_definitions(morquil_core PUBLIC MORQUIL_HAVE_VELM)
endif()

# The embedded page table, apart so the core tests can use tables of their own.
add_library(morquil_page_assets_lib STATIC ${HOST_GEN}/page_assets.cpp)
add_dependencies(morquil_page_assets_lib morquil_page_assets)
target_link_libraries(morquil_page_assets_lib PUBLIC morquil_core)
# The generated arrays are large: no warnings to look for there, and no debug info worth having.
set_source_files_properties(${HOST_GEN}/page_assets.cpp PROPERTIES COMPILE_OPTIONS "-g0")

# --- the platform layer and the executables ---------------------------------------------------------
if(MORQUIL_BUILD_HOST)
  pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET gtk+-3.0 webkit2gtk-4.1 libsoup-3.0)

  set(_platform_sources
    ${HOST_SRC}/lib/platform/gtk/gtk_runtime.cpp
    ${HOST_SRC}/lib/platform/gtk/gtk_data_folder.cpp
    ${HOST_SRC}/lib/platform/gtk/gtk_dialogs.cpp
    ${HOST_SRC}/lib/platform/gtk/gtk_instance.cpp
    ${HOST_SRC}/lib/platform/gtk/gtk_print.cpp
    ${HOST_SRC}/lib/platform/gtk/gtk_downloads.cpp
    ${HOST_SRC}/lib/platform/gtk/gtk_input_order.cpp)

  add_library(morquil_platform_gtk STATIC ${_platform_sources} ${HOST_SRC}/lib/platform/gtk/self_test_off.cpp)
  target_link_libraries(morquil_platform_gtk PUBLIC morquil_core PkgConfig::WEBKIT)

  add_executable(morquil ${HOST_SRC}/main.cpp ${HOST_SRC}/lib/app/run.cpp)
  target_link_libraries(morquil PRIVATE morquil_page_assets_lib morquil_platform_gtk)
  include(cmake/install.cmake)

  if(MORQUIL_SELF_TEST)
    add_library(morquil_platform_gtk_selftest STATIC ${_platform_sources} ${HOST_SRC}/lib/platform/gtk/self_test.cpp)
    target_link_libraries(morquil_platform_gtk_selftest PUBLIC morquil_core PkgConfig::WEBKIT)
    target_compile_definitions(morquil_platform_gtk_selftest PRIVATE MORQUIL_SELF_TEST)
    add_executable(morquil-selftest ${HOST_SRC}/main.cpp ${HOST_SRC}/lib/app/run.cpp)
    target_link_libraries(morquil-selftest PRIVATE morquil_page_assets_lib morquil_platform_gtk_selftest)
  endif()
endif()

if(MORQUIL_BUILD_HOST AND MORQUIL_SELF_TEST)
  add_subdirectory(bench/startup)
  add_subdirectory(bench/page)
endif()

# The bridge script as the host injects it, for the script's own tests.
add_executable(print_bridge_script ${HOST_SRC}/tools/print_bridge_script.cpp)
target_link_libraries(print_bridge_script PRIVATE morquil_core)

# --- tests -----------------------------------------------------------------------------------------
if(MORQUIL_BUILD_TESTS AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests/host/CMakeLists.txt)
  add_subdirectory(tests/host)
endif()
if(MORQUIL_BUILD_HOST AND MORQUIL_SELF_TEST AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests/host-e2e/CMakeLists.txt)
  add_subdirectory(tests/host-e2e)
endif()

# Runs the page build (vite) when dist/ is missing or older than the page's sources.
# Called at every build: cmake -DSOURCE_DIR=... -DNPX=... -P page_build.cmake
file(GLOB_RECURSE sources LIST_DIRECTORIES false
  "${SOURCE_DIR}/web/*")
list(FILTER sources EXCLUDE REGEX "\\.test\\.(ts|tsx)$")
list(APPEND sources "${SOURCE_DIR}/package.json" "${SOURCE_DIR}/vite.config.ts" "${SOURCE_DIR}/tsconfig.json")

set(entry "${SOURCE_DIR}/dist/app.html")
set(stale FALSE)
if(NOT EXISTS "${entry}" OR NOT EXISTS "${SOURCE_DIR}/dist/index.html")
  set(stale TRUE)
else()
  foreach(source IN LISTS sources)
    if(EXISTS "${source}" AND "${source}" IS_NEWER_THAN "${entry}")
      file(TIMESTAMP "${source}" t_source "%s")
      file(TIMESTAMP "${entry}" t_entry "%s")
      if(t_source GREATER t_entry)
        set(stale TRUE)
        break()
      endif()
    endif()
  endforeach()
endif()

if(stale)
  message(STATUS "Building the page (vite build) into dist/")
  execute_process(COMMAND "${NPX}" --no-install vite build --logLevel warn
    WORKING_DIRECTORY "${SOURCE_DIR}"
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "The page build failed (npx vite build, exit ${rc})")
  endif()
endif()

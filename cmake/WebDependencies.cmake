# The libraries of the browser build, under the names the desktop build finds them by. Box2D and
# SQLite are compiled for wasm from Debian's source packages by scripts/web-deps into a cache
# outside the tree; GLM, nlohmann-json, spdlog, fmt, CLI11 and stb are the distribution's headers, seen
# through a folder of links so that the host's C library headers stay out of the wasm compile.
if(DEFINED ENV{HOLDOUT_WEB_CACHE})
  set(web_cache_default "$ENV{HOLDOUT_WEB_CACHE}")
else()
  set(web_cache_default "$ENV{HOME}/.cache/holdout-web")
endif()
set(HOLDOUT_WEB_CACHE "${web_cache_default}" CACHE PATH "Where scripts/web-deps put the wasm libraries")
if(NOT EXISTS ${HOLDOUT_WEB_CACHE}/lib/libbox2d.a OR NOT EXISTS ${HOLDOUT_WEB_CACHE}/lib/libsqlite3.a)
  message(FATAL_ERROR "no wasm Box2D or SQLite in ${HOLDOUT_WEB_CACHE}: run scripts/web-deps ${HOLDOUT_WEB_CACHE}")
endif()

set(HOLDOUT_WEB_HEADERS ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${HOLDOUT_WEB_HEADERS})
foreach(dir glm nlohmann spdlog fmt stb CLI)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/install-deps --web")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${HOLDOUT_WEB_HEADERS}/${dir} SYMBOLIC)
endforeach()

add_library(box2d::box2d STATIC IMPORTED)
set_target_properties(box2d::box2d PROPERTIES IMPORTED_LOCATION ${HOLDOUT_WEB_CACHE}/lib/libbox2d.a
                      INTERFACE_INCLUDE_DIRECTORIES ${HOLDOUT_WEB_CACHE}/include)
add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${HOLDOUT_WEB_CACHE}/lib/libsqlite3.a
                      INTERFACE_INCLUDE_DIRECTORIES ${HOLDOUT_WEB_CACHE}/include)
add_library(holdout_web_headers INTERFACE)
target_include_directories(holdout_web_headers SYSTEM INTERFACE ${HOLDOUT_WEB_HEADERS}
                           ${CMAKE_SOURCE_DIR}/src/platform/backend/web/compat)
# spdlog and fmt as headers only: Debian builds them as libraries for the host alone.
target_compile_definitions(holdout_web_headers INTERFACE SPDLOG_HEADER_ONLY FMT_HEADER_ONLY)
foreach(name glm::glm nlohmann_json::nlohmann_json spdlog::spdlog CLI11::CLI11)
  add_library(${name} ALIAS holdout_web_headers)
endforeach()

# The game throws and catches (a map that does not load, game code that fails during a frame):
# wasm's own exceptions, which Chromium runs natively, keep that without JS trampolines per call.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

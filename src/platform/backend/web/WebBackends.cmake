# The browser's backends: the page's canvas, touch, mouse and keys through emscripten's HTML5 API,
# the desktop's GL renderer over WebGL2, the desktop's OpenAL backend over emscripten's OpenAL, and
# texts and icons drawn by stb_truetype (Debian's libstb-dev) instead of SDL_ttf.
file(GLOB WEB_BACKEND_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp
     ${CMAKE_CURRENT_LIST_DIR}/../gl/*.cpp ${CMAKE_CURRENT_LIST_DIR}/../al/*.cpp)
list(REMOVE_ITEM WEB_BACKEND_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../gl/FontRaster.cpp)  # SDL_ttf's
add_library(holdout_window_backends STATIC ${WEB_BACKEND_SOURCES})
target_link_libraries(holdout_window_backends PUBLIC holdout_platform)
# EM_ASM's JavaScript names its arguments $0, $1...
target_compile_options(holdout_window_backends PUBLIC -Wno-dollar-in-identifier-extension)

# The window front end: SDL2 for the window and input, OpenGL 3.3 through libepoxy, SDL_ttf for
# texts, OpenAL for sound. A library of its own so that the engine, the game and the headless runs
# build and test without any of these.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)

file(GLOB_RECURSE WINDOW_BACKEND_SOURCES CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/src/platform/backend/sdl/*.cpp
     ${PROJECT_SOURCE_DIR}/src/platform/backend/gl/*.cpp
     ${PROJECT_SOURCE_DIR}/src/platform/backend/al/*.cpp)
add_library(holdout_window STATIC ${WINDOW_BACKEND_SOURCES} ${CMAKE_CURRENT_LIST_DIR}/WindowFrontEnd.cpp
            ${CMAKE_CURRENT_LIST_DIR}/DemoScene.cpp)
target_include_directories(holdout_window PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(holdout_window PUBLIC holdout_app PkgConfig::SDL2 PkgConfig::SDL2_TTF PkgConfig::EPOXY
                      PkgConfig::OPENAL)

# The window front end: the game in a window, through the window backends of the engine layer
# (holdout_window_backends). A library of its own so that the engine, the game and the headless
# runs build and test without SDL, GL or OpenAL.
add_library(holdout_window STATIC ${CMAKE_CURRENT_LIST_DIR}/WindowFrontEnd.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ScriptedWindowInput.cpp)
target_link_libraries(holdout_window PUBLIC holdout_window_backends holdout_app)

# The page's game. Everything the page serves lands in ${HOLDOUT_WEB_OUT}: the page, its manifest
# and service worker (from web/), holdout.js, holdout.wasm, holdout.data (the assets and fonts,
# packed) and the icons.
set(HOLDOUT_WEB_OUT ${CMAKE_BINARY_DIR}/site)
set(WEB_PAGE_DIR ${PROJECT_SOURCE_DIR}/web)
set(TEXT_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(ICON_FONT /usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf)

add_executable(holdout_web ${CMAKE_CURRENT_SOURCE_DIR}/web/main.cpp ${CMAKE_CURRENT_SOURCE_DIR}/web/WebFrontEnd.cpp)
target_link_libraries(holdout_web PRIVATE holdout_app holdout_window_backends)
set_target_properties(holdout_web PROPERTIES OUTPUT_NAME holdout RUNTIME_OUTPUT_DIRECTORY ${HOLDOUT_WEB_OUT})
# The fonts keep their desktop paths, so the renderer finds them where it looks on Debian.
target_link_options(holdout_web PRIVATE
    -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB -sFORCE_FILESYSTEM=1 -lopenal -lidbfs.js
    "SHELL:--pre-js ${WEB_PAGE_DIR}/holdout-pre.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${TEXT_FONT}@${TEXT_FONT}"
    "SHELL:--preload-file ${ICON_FONT}@${ICON_FONT}")
set_property(TARGET holdout_web APPEND PROPERTY LINK_DEPENDS ${WEB_PAGE_DIR}/holdout-pre.js)

# The icons of the manifest, painted by the desktop's icon tool compiled for node.
add_executable(holdout_icon_web ${CMAKE_CURRENT_SOURCE_DIR}/icon/MakeIcon.cpp)
target_link_libraries(holdout_icon_web PRIVATE holdout_window_backends)
# Compiled at once: the node that runs it may have a fetch that takes no file paths.
target_link_options(holdout_icon_web PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0)
set(WEB_ICONS)
foreach(size 192 512)
  set(icon ${HOLDOUT_WEB_OUT}/icon-${size}.png)
  add_custom_command(OUTPUT ${icon} COMMAND node $<TARGET_FILE:holdout_icon_web> ${icon} ${size}
                     DEPENDS holdout_icon_web COMMENT "Painting the page's ${size} px icon")
  list(APPEND WEB_ICONS ${icon})
endforeach()

# The worlds' ground textures, painted by the desktop's ground tool compiled for node.
add_executable(holdout_ground_web ${CMAKE_CURRENT_SOURCE_DIR}/ground/MakeGroundTextures.cpp)
target_link_libraries(holdout_ground_web PRIVATE holdout_game)
target_link_options(holdout_ground_web PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0)
set(WEB_GROUND_IMAGES ${CMAKE_CURRENT_BINARY_DIR}/GroundImages.cpp)
add_custom_command(OUTPUT ${WEB_GROUND_IMAGES} COMMAND node $<TARGET_FILE:holdout_ground_web> ${WEB_GROUND_IMAGES}
                   DEPENDS holdout_ground_web COMMENT "Painting the worlds' ground textures")
target_sources(holdout_web PRIVATE ${WEB_GROUND_IMAGES})

# The page, copied as it is.
set(WEB_PAGE_FILES index.html manifest.webmanifest sw.js)
set(WEB_PAGE_COPIES)
foreach(file ${WEB_PAGE_FILES})
  add_custom_command(OUTPUT ${HOLDOUT_WEB_OUT}/${file}
                     COMMAND ${CMAKE_COMMAND} -E copy ${WEB_PAGE_DIR}/${file} ${HOLDOUT_WEB_OUT}/${file}
                     DEPENDS ${WEB_PAGE_DIR}/${file})
  list(APPEND WEB_PAGE_COPIES ${HOLDOUT_WEB_OUT}/${file})
endforeach()
add_custom_target(holdout_site ALL DEPENDS holdout_web ${WEB_ICONS} ${WEB_PAGE_COPIES})

# The browser build's program: leapway.js, leapway.wasm and leapway.data (the content folder and the
# fonts), loaded by the page in web/ that scripts/web puts beside them.
add_executable(leapway ${PROJECT_SOURCE_DIR}/src/app/web/main.cpp)
target_link_libraries(leapway PRIVATE leapway_app)
set_target_properties(leapway PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
set(LEAPWAY_FONT_DIR /usr/share/fonts/truetype/dejavu)
set(LEAPWAY_DISPLAY_FONT /usr/share/fonts/opentype/dosis/Dosis-ExtraBold.otf)
# The page packs the fonts cut down to the letters European languages use (scripts/web makes them with
# fonttools' pyftsubset into LEAPWAY_WEB_FONTS): the same files at the desktop's paths, a tenth the size.
set(LEAPWAY_WEB_FONTS "" CACHE PATH "Folder with the page's cut-down fonts (empty: Debian's whole fonts)")
if(LEAPWAY_WEB_FONTS)
  set(LEAPWAY_FONT_SOURCE ${LEAPWAY_WEB_FONTS})
  set(LEAPWAY_DISPLAY_FONT_SOURCE ${LEAPWAY_WEB_FONTS}/Dosis-ExtraBold.otf)
else()
  set(LEAPWAY_FONT_SOURCE ${LEAPWAY_FONT_DIR})
  set(LEAPWAY_DISPLAY_FONT_SOURCE ${LEAPWAY_DISPLAY_FONT})
endif()
target_link_options(leapway PRIVATE
  -fexceptions                        # content and settings errors are caught and reported
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -lidbfs.js                          # the editor's levels folder on IndexedDB
  "--js-library=${PROJECT_SOURCE_DIR}/web/leapway-library.js"
  "--pre-js=${PROJECT_SOURCE_DIR}/web/leapway-pre.js"
  "--preload-file=${PROJECT_SOURCE_DIR}/content@/content"
  "--preload-file=${LEAPWAY_FONT_SOURCE}/DejaVuSans.ttf@${LEAPWAY_FONT_DIR}/DejaVuSans.ttf"
  "--preload-file=${LEAPWAY_FONT_SOURCE}/DejaVuSans-Bold.ttf@${LEAPWAY_FONT_DIR}/DejaVuSans-Bold.ttf"
  "--preload-file=${LEAPWAY_DISPLAY_FONT_SOURCE}@${LEAPWAY_DISPLAY_FONT}"
  "--exclude-file=*.md"
)
set_property(TARGET leapway APPEND PROPERTY LINK_DEPENDS
  ${PROJECT_SOURCE_DIR}/web/leapway-pre.js ${PROJECT_SOURCE_DIR}/web/leapway-library.js
  ${LEAPWAY_FONT_SOURCE}/DejaVuSans.ttf ${LEAPWAY_FONT_SOURCE}/DejaVuSans-Bold.ttf ${LEAPWAY_DISPLAY_FONT_SOURCE})

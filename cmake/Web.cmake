# The browser build (emscripten, WebGL2): the libraries the native build finds on the system come
# from the folders scripts/web.sh built them into, under the same target names.
set(TESSEL_WEB_LIBS "" CACHE PATH "Folder of the browser's libraries (scripts/web/libraries.sh)")
set(TESSEL_WEB_FONTS "/usr/share/fonts/truetype/dejavu" CACHE PATH
    "Folder of the DejaVu fonts to package (scripts/web.sh cuts them to the game's letters)")
set(TESSEL_WEB_ICONS "" CACHE PATH "Folder of the app icons (scripts/web.sh paints them)")
if(NOT IS_DIRECTORY "${TESSEL_WEB_LIBS}/sdl2/lib")
  message(FATAL_ERROR "TESSEL_WEB_LIBS (${TESSEL_WEB_LIBS}) holds no libraries: build with scripts/web.sh")
endif()
set(web_libs ${TESSEL_WEB_LIBS})
# emscripten's JavaScript tools need the node modules Debian installs (acorn, terser).
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

function(tessel_web_library name)
  cmake_parse_arguments(L "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${L_INCLUDES}"
                                           INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${L_INCLUDES}"
                                           INTERFACE_LINK_LIBRARIES "${L_LIBS}"
                                           INTERFACE_LINK_OPTIONS "${L_OPTIONS}")
endfunction()

tessel_web_library(PkgConfig::SDL2 INCLUDES ${web_libs}/sdl2/include ${web_libs}/sdl2/include/SDL2
                   LIBS ${web_libs}/sdl2/lib/libSDL2.a)
tessel_web_library(PkgConfig::GLES OPTIONS -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2)
tessel_web_library(PkgConfig::PNG INCLUDES ${web_libs}/png/include
                   LIBS ${web_libs}/png/lib/libpng16.a ${web_libs}/zlib/lib/libz.a)
tessel_web_library(PkgConfig::FREETYPE INCLUDES ${web_libs}/freetype/include/freetype2
                   LIBS ${web_libs}/freetype/lib/libfreetype.a)
# No threads in the browser (they would need cross-origin isolation from the server).
tessel_web_library(Threads::Threads)

# nlohmann/json is header-only; emscripten does not search /usr/include, so it gets a folder of
# its own.
set(json_dir ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${json_dir})
file(CREATE_LINK /usr/include/nlohmann ${json_dir}/nlohmann SYMBOLIC)
tessel_web_library(nlohmann_json::nlohmann_json INCLUDES ${json_dir})

# SQLite from its amalgamation, single-threaded, without loadable extensions.
enable_language(C)
add_library(tessel_sqlite STATIC ${web_libs}/sqlite/src/sqlite3.c)
target_include_directories(tessel_sqlite SYSTEM PUBLIC ${web_libs}/sqlite/include)
target_compile_definitions(tessel_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION)
target_compile_options(tessel_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS tessel_sqlite)

# The page: the game's program with its packaged files (fonts; the sounds are synthesised when
# it starts) and the engine's page-side script, into the build folder beside web/index.html,
# the web app's manifest, its icons and its service worker (named by the build's version).
function(tessel_web_page target)
  set(engine_js ${CMAKE_SOURCE_DIR}/engine/core/Platform.js)
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0 -sEXIT_RUNTIME=0 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['ccall','FS']" "SHELL:--pre-js ${engine_js}"
    # SDL's sound calls these page-side helpers of emscripten (a file: the names hold "$").
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/WebLibraryFunctions.json
    "SHELL:--preload-file ${TESSEL_WEB_FONTS}/DejaVuSans.ttf@/assets/fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${TESSEL_WEB_FONTS}/DejaVuSans-Bold.ttf@/assets/fonts/DejaVuSans-Bold.ttf")
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${engine_js})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/web -DICONS=${TESSEL_WEB_ICONS}
            -DOUT=${CMAKE_BINARY_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/WebPage.cmake)
endfunction()

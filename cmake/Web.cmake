# The web edition (make web): the game's own sources built with Emscripten
# for WebAssembly, tinyxml2 from QUILL_TINYXML2_DIR (tools/web/tinyxml2.sh).
# Only the console and main differ from the native game.
set(QUILL_TINYXML2_DIR "" CACHE PATH "tinyxml2 built for WebAssembly (include/ and lib/)")
if(NOT EXISTS ${QUILL_TINYXML2_DIR}/lib/libtinyxml2.a)
    message(FATAL_ERROR "QUILL_TINYXML2_DIR must hold tinyxml2 built for WebAssembly")
endif()
add_library(tinyxml2::tinyxml2 STATIC IMPORTED)
set_target_properties(tinyxml2::tinyxml2 PROPERTIES
    IMPORTED_LOCATION ${QUILL_TINYXML2_DIR}/lib/libtinyxml2.a
    INTERFACE_INCLUDE_DIRECTORIES ${QUILL_TINYXML2_DIR}/include)

# The page puts the station it plays in the working folder at start; the
# stations (game/Stations.h) are inside quill.js, in /station.
set(QUILL_DEFAULT_LEVEL gameLevel.xml)
configure_file(game/BuildSettings.h.in ${PROJECT_BINARY_DIR}/generated/game/BuildSettings.h @ONLY)

# The core's sources (cmake/Sources.cmake), without the scripted console and
# FreshGame, which end a game by throwing: the web edition builds without
# exceptions and ends its games through its own console.
add_library(quillandrine_core STATIC ${QUILL_CORE_SOURCES})
target_include_directories(quillandrine_core PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
target_link_options(quillandrine_core PUBLIC -sALLOW_MEMORY_GROWTH=1)
target_link_libraries(quillandrine_core PUBLIC tinyxml2::tinyxml2 PRIVATE quill_warnings)

# The game for the page: quill.js, with the WebAssembly inside it so that
# the page also plays opened straight from disk, where nothing can be fetched
# (game/WebWasm.js, filled in after the link).
add_executable(quillandrine game/web_main.cpp game/WebConsole.cpp game/WebQueries.cpp game/WebMap.cpp)
target_link_libraries(quillandrine PRIVATE quillandrine_core quill_warnings)
target_link_options(quillandrine PRIVATE
    -sMODULARIZE=1 -sEXPORT_NAME=createQuill -sENVIRONMENT=web,node
    -sASYNCIFY=1 -sASYNCIFY_IMPORTS=[__syscall_rename,__syscall_renameat]
    -sEXPORTED_RUNTIME_METHODS=[FS,ENV,UTF8ToString,stringToUTF8,lengthBytesUTF8]
    -sEXPORTED_FUNCTIONS=[_main,_malloc,_free] -sINVOKE_RUN=1 -sEXIT_RUNTIME=0
    -sFORCE_FILESYSTEM=1
    --js-library ${PROJECT_SOURCE_DIR}/game/WebConsole.js
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/game/WebWasm.js"
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/game/WebAnswers.js"
    "SHELL:--embed-file ${PROJECT_SOURCE_DIR}/Resources/gameLevel.xml@/station/gameLevel.xml"
    "SHELL:--embed-file ${PROJECT_SOURCE_DIR}/Resources/halcyonForge.xml@/station/halcyonForge.xml")
set_target_properties(quillandrine PROPERTIES OUTPUT_NAME quill SUFFIX .js
    LINK_DEPENDS "${PROJECT_SOURCE_DIR}/game/WebConsole.js;${PROJECT_SOURCE_DIR}/game/WebWasm.js;${PROJECT_SOURCE_DIR}/game/WebAnswers.js"
    RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/engine)
add_custom_command(TARGET quillandrine POST_BUILD
    COMMAND node ${PROJECT_SOURCE_DIR}/tools/web/inline-wasm.mjs
        ${PROJECT_BINARY_DIR}/engine/quill.js ${PROJECT_BINARY_DIR}/engine/quill.wasm
    VERBATIM)
quill_require_warnings(${PROJECT_SOURCE_DIR})

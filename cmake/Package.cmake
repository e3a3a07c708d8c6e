# The Debian package (make package): what is installed where, and CPack's
# DEB generator. Debian keeps games and their own tools in /usr/games and
# nothing of a game in /usr/bin: the game, and quill-level and quill-levelgen,
# which serve only its level authors, go there.
set(QUILL_GAMES_DIR games)
set(QUILL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quillandrine)
set(QUILL_MAINTAINER "The Quillandrine developers <quillandrine@example.org>")

install(TARGETS quillandrine quill-level quill-levelgen RUNTIME DESTINATION ${QUILL_GAMES_DIR})

# The stations, side by side: the game finds every one beside the default.
install(FILES Resources/gameLevel.xml Resources/halcyonForge.xml DESTINATION ${QUILL_STATION_DIR})
install(FILES docs/MANUAL.md docs/LEVELS.md docs/map.svg docs/halcyon-map.svg docs/level.xsd
        DESTINATION ${QUILL_DOC_DIR})

# The games menu: the desktop entry and its scalable icon.
install(FILES cmake/package/quillandrine.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES cmake/package/quillandrine.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The copyright file in Debian's machine-readable format, its licence text
# taken from LICENSE (from the permission on, every line indented, blank lines
# as " .").
file(READ LICENSE quill_license)
string(REGEX REPLACE "^.*\n(Permission is hereby)" "\\1" quill_license "${quill_license}")
string(REGEX REPLACE "\n+$" "" quill_license "${quill_license}")
string(REGEX REPLACE "\n\n" "\n.\n" quill_license "${quill_license}")
string(REGEX REPLACE "\n" "\n " QUILL_LICENSE_BODY " ${quill_license}")
configure_file(cmake/package/copyright.in ${PROJECT_BINARY_DIR}/package/copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/package/copyright DESTINATION ${QUILL_DOC_DIR})

# The changelog must name the version being packaged.
file(STRINGS cmake/package/changelog quill_changelog_top LIMIT_COUNT 1)
if(NOT quill_changelog_top MATCHES "^quillandrine \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "cmake/package/changelog does not begin with version ${PROJECT_VERSION}")
endif()

# The changelog and the man pages go in gzipped, as Debian wants them.
function(quill_gzip source zipped)
    add_custom_command(OUTPUT ${zipped}
        COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/${source} > ${zipped}
        DEPENDS ${PROJECT_SOURCE_DIR}/${source}
        COMMENT "Compressing ${source}")
endfunction()
quill_gzip(cmake/package/changelog ${PROJECT_BINARY_DIR}/package/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/package/changelog.gz DESTINATION ${QUILL_DOC_DIR})
set(quill_zipped_files ${PROJECT_BINARY_DIR}/package/changelog.gz)

set(quill_man_pages docs/man/quillandrine.6 docs/man/quill-level.1 docs/man/quill-levelgen.1)
foreach(page ${quill_man_pages})
    get_filename_component(name ${page} NAME)
    string(REGEX REPLACE ".*\\." "" section ${name})
    set(zipped ${PROJECT_BINARY_DIR}/package/${name}.gz)
    quill_gzip(${page} ${zipped})
    list(APPEND quill_zipped_files ${zipped})
    install(FILES ${zipped} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
add_custom_target(gzipped_docs ALL DEPENDS ${quill_zipped_files})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillandrine)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PACKAGE_CONTACT ${QUILL_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text adventure aboard a space station overrun by robots")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "You are an operative sent aboard the space station SASS NewDawn, which a
robot militia has overrun, or aboard the Halcyon Forge, an orbital foundry
whose robots obey a storm-scrambled mind. Type a verb and an argument and
the game answers in text. Fight or hack the robots, help the crew, and
take the station back.

Also holds quill-level, which checks, plays through and maps a level,
and quill-levelgen, which generates stations of any size.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# dpkg-shlibdeps finds the libraries the programs load and writes them into Depends.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)

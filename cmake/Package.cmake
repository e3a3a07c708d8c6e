# The Debian package (make package): what is installed where, and CPack's
# DEB generator. Debian puts games in /usr/games, which root's PATH lacks, so
# /usr/bin holds a link to the game as well.
set(QUILL_GAMES_DIR games)
set(QUILL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quillandrine)

install(TARGETS quillandrine RUNTIME DESTINATION ${QUILL_GAMES_DIR})
install(TARGETS quill-level quill-levelgen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
file(CREATE_LINK ../${QUILL_GAMES_DIR}/quillandrine ${PROJECT_BINARY_DIR}/package/quillandrine
     SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/package/quillandrine DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES Resources/gameLevel.xml DESTINATION ${QUILL_STATION_DIR})
install(FILES docs/MANUAL.md docs/LEVELS.md docs/map.svg docs/level.xsd
        DESTINATION ${QUILL_DOC_DIR})
install(FILES LICENSE DESTINATION ${QUILL_DOC_DIR} RENAME copyright)

# Man pages go in gzipped, as Debian wants them.
set(quill_man_pages docs/man/quillandrine.6 docs/man/quill-level.1 docs/man/quill-levelgen.1)
foreach(page ${quill_man_pages})
    get_filename_component(name ${page} NAME)
    string(REGEX REPLACE ".*\\." "" section ${name})
    set(zipped ${PROJECT_BINARY_DIR}/package/${name}.gz)
    add_custom_command(OUTPUT ${zipped}
        COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/${page} > ${zipped}
        DEPENDS ${PROJECT_SOURCE_DIR}/${page}
        COMMENT "Compressing ${name}")
    list(APPEND quill_zipped_pages ${zipped})
    install(FILES ${zipped} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${quill_zipped_pages})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillandrine)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PACKAGE_CONTACT "The Quillandrine developers <quillandrine@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text adventure aboard a space station overrun by robots")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "You are an operative sent aboard the space station SASS NewDawn, which a
robot militia has overrun. Type a verb and an argument and the game
answers in text. Fight or hack the robots, help the crew, and take the
station back.

Also holds quill-level, which checks, plays through and maps a level,
and quill-levelgen, which generates stations of any size.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# dpkg-shlibdeps finds the libraries the programs load and writes them into Depends.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)

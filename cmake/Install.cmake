# Install rules: `cmake --install <build> [--prefix <prefix>]` lays out
#
#   bin/velkoran, bin/velkoran-cli
#   share/velkoran/ships/, share/velkoran/pics/        the default data
#   share/applications/org.velkoran.Velkoran.desktop
#   share/metainfo/org.velkoran.Velkoran.metainfo.xml
#   share/icons/hicolor/scalable/apps/org.velkoran.Velkoran.svg
#   share/icons/hicolor/<N>x<N>/apps/org.velkoran.Velkoran.png   N = 48, 64, 128, 256
#   share/man/man6/velkoran.6.gz, velkoran-cli.6.gz
#   share/bash-completion/completions/velkoran-cli
#   share/zsh/vendor-completions/_velkoran-cli
#   share/doc/velkoran/copyright, changelog.gz
#
# An installed program finds its data in ../share/velkoran beside its own
# folder. The Debian package is described in Package.cmake.

include(GNUInstallDirs)

set(VELKORAN_APP_ID org.velkoran.Velkoran)
set(VELKORAN_DATA_ROOT ${CMAKE_SOURCE_DIR}/data)

# The package's maintainer, in the Debian package and its changelog. The
# project has no mail address yet: the reserved top-level domain .invalid
# says so plainly, and a packager sets a real one here.
set(VELKORAN_PACKAGE_MAINTAINER "The Velkoran developers <maintainers@velkoran.invalid>"
    CACHE STRING "Maintainer of the Debian package, as \"Name <address>\"")

# Directories come out 0755 whatever the umask of the one who installs.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# No run path: the programs link Qt and libjpeg from the system.
install(TARGETS velkoran velkoran-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# A Windows program finds its data beside itself (common/programfolder.h).
if(WIN32)
  set(VELKORAN_DATA_DESTINATION ${CMAKE_INSTALL_BINDIR})
else()
  set(VELKORAN_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/velkoran)
endif()
install(DIRECTORY ${VELKORAN_DATA_ROOT}/ships ${VELKORAN_DATA_ROOT}/pics
        DESTINATION ${VELKORAN_DATA_DESTINATION})

if(UNIX AND NOT APPLE)
  install(FILES ${VELKORAN_DATA_ROOT}/desktop/${VELKORAN_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${VELKORAN_DATA_ROOT}/desktop/${VELKORAN_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  install(FILES ${VELKORAN_DATA_ROOT}/icons/${VELKORAN_APP_ID}.svg DESTINATION ${icons}/scalable/apps)
  foreach(size 48 64 128 256)
    install(FILES ${VELKORAN_DATA_ROOT}/icons/${VELKORAN_APP_ID}-${size}.png
            DESTINATION ${icons}/${size}x${size}/apps RENAME ${VELKORAN_APP_ID}.png)
  endforeach()

  install(FILES ${VELKORAN_DATA_ROOT}/completion/velkoran-cli
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
  # Where Debian's zsh looks for the completions that packages bring.
  install(FILES ${VELKORAN_DATA_ROOT}/completion/_velkoran-cli
          DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)

  # Manual pages and the changelog are installed compressed, as Debian wants
  # them: gzip -9n stores no name and no time, so the files are the same on
  # every build. They are packed when CMake configures (again whenever a
  # source changes), so installing never depends on which targets were built.
  find_program(VELKORAN_GZIP gzip REQUIRED)
  set(packed_folder ${CMAKE_BINARY_DIR}/packed)
  file(MAKE_DIRECTORY ${packed_folder})
  function(velkoran_gzip source packed)
    configure_file(${source} ${packed_folder}/${packed}.source ${ARGN})
    execute_process(COMMAND ${VELKORAN_GZIP} -9n -c ${packed_folder}/${packed}.source
                    OUTPUT_FILE ${packed_folder}/${packed}.gz RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "Cannot compress ${source}")
    endif()
  endfunction()

  # Section 6, the games' section: Debian's policy puts the manual page of a
  # program in /usr/games there, and the package installs both programs in
  # /usr/games.
  foreach(page velkoran.6 velkoran-cli.6)
    velkoran_gzip(${VELKORAN_DATA_ROOT}/man/${page} ${page} COPYONLY)
    install(FILES ${packed_folder}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  endforeach()

  # The package's name, not the project's: GNUInstallDirs' DOCDIR would say
  # "Velkoran".
  set(docs ${CMAKE_INSTALL_DATAROOTDIR}/doc/velkoran)
  velkoran_gzip(${VELKORAN_DATA_ROOT}/debian/changelog.in changelog @ONLY)
  install(FILES ${packed_folder}/changelog.gz ${VELKORAN_DATA_ROOT}/debian/copyright DESTINATION ${docs})

  include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
endif()

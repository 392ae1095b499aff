# The Debian package: in a build folder configured with
# -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games, `cpack -G DEB`
# writes velkoran_<version>_<architecture>.deb (scripts/package.sh builds and
# checks it). The package holds what the install rules lay out under /usr.
#
# The package is in Debian's games section, whose programs Debian keeps in
# /usr/games (lintian refuses a games package with programs in /usr/bin), so
# the package build puts the two programs there; the data stays in
# /usr/share/velkoran, which is ../share/velkoran from /usr/games as well.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velkoran)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Velkoran developers")
set(CPACK_PACKAGE_CONTACT "${VELKORAN_PACKAGE_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "random, fair Super Melee teams for two players")
# CPack puts the summary in front, indents every line and turns an empty line
# into " .".
set(CPACK_PACKAGE_DESCRIPTION
"Velkoran draws random, fair Super Melee ship teams for two players of
Star Control 1 and 2 (The Ur-Quan Masters, its HD and localized editions),
Star Control 3 and Project 6014, and writes each team as the file the game
itself loads.

Each player's pool is picked by game, faction and cost; the teams keep to a
point budget (200 is the arena standard) and a duplicate limit. Saving
writes 69-byte .mle team files into the game's teams folder, or the
FLEET000.SAV and FLEET001.SAV fleet files of Star Control 3.

The package holds the window program velkoran and the command-line tool
velkoran-cli, which checks ship catalogues and draws and saves teams
without a window.")

# <name>_<version>_<architecture>.deb, the architecture as dpkg names it.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELKORAN_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The libraries the programs link (Qt, libjpeg, the C++ runtime) are found by
# dpkg-shlibdeps. It cannot see what Qt loads at run time: the platform
# plugins (xcb for the desktop, offscreen for velkoran-cli), and the windows
# are laid out for Tahoma, which the window loads from Wine's fonts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-wine")

include(CPack)

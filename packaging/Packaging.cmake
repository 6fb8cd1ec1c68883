# Installing and packaging Marblewick.
#
# `cmake --install BUILD --prefix PREFIX` lays the game out under PREFIX:
#   bin/marblewick                          the executable (CMAKE_INSTALL_BINDIR: games in the package)
#   share/marblewick/                       the asset tree (it finds it as ../share/marblewick)
#   share/applications/, share/metainfo/    the launcher entry and the AppStream metainfo
#   share/icons/hicolor/NxN/apps/           the launcher icon at the usual sizes
#   share/man/man6/marblewick.6.gz          the manual page
#   share/doc/marblewick/                   copyright (with the fonts' notices) and changelog
# `cpack` in the build folder (scripts/package.sh) turns the same layout into a
# Debian package with its library dependencies worked out by dpkg-shlibdeps.

include(GNUInstallDirs)

set(MW_APP_ID org.marblewick.Marblewick)
set(MW_PACKAGE_MAINTAINER "Marblewick developers <marblewick@example.org>")
set(MW_PACKAGE_DIR ${CMAKE_BINARY_DIR}/packaging)
set(MW_INSTALLED_ASSETS ${CMAKE_INSTALL_DATADIR}/marblewick)
set(MW_INSTALLED_DOCS ${CMAKE_INSTALL_DATADIR}/doc/marblewick)
find_program(MW_GZIP gzip REQUIRED)

# Directories that an install makes along the way get the usual modes.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(mw_file_permissions OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# Files made from templates: the manual page and changelog (compressed as
# Debian wants them, without a time stamp), the metainfo, the copyright.
configure_file(${CMAKE_CURRENT_LIST_DIR}/marblewick.6 ${MW_PACKAGE_DIR}/marblewick.6 @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${MW_PACKAGE_DIR}/changelog @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/${MW_APP_ID}.metainfo.xml.in ${MW_PACKAGE_DIR}/${MW_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${MW_PACKAGE_DIR}/copyright.head @ONLY)

set(mw_compressed ${MW_PACKAGE_DIR}/marblewick.6.gz ${MW_PACKAGE_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${mw_compressed}
  COMMAND ${MW_GZIP} -9 -n -k -f ${MW_PACKAGE_DIR}/marblewick.6 ${MW_PACKAGE_DIR}/changelog
  DEPENDS ${MW_PACKAGE_DIR}/marblewick.6 ${MW_PACKAGE_DIR}/changelog
  COMMENT "Compressing the manual page and changelog"
  VERBATIM)
add_custom_command(
  OUTPUT ${MW_PACKAGE_DIR}/copyright
  COMMAND ${CMAKE_COMMAND} -DHEADER=${MW_PACKAGE_DIR}/copyright.head -DASSET_DIR=${MW_ASSET_DIR}
          -DOUTPUT=${MW_PACKAGE_DIR}/copyright -P ${CMAKE_CURRENT_LIST_DIR}/MakeCopyright.cmake
  DEPENDS ${MW_PACKAGE_DIR}/copyright.head ${CMAKE_CURRENT_LIST_DIR}/MakeCopyright.cmake
  COMMENT "Writing the package's copyright file"
  VERBATIM)
add_custom_target(package_files ALL DEPENDS ${mw_compressed} ${MW_PACKAGE_DIR}/copyright)
# The fonts' notices come from the asset tree.
add_dependencies(package_files assets)

install(TARGETS marblewick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${MW_ASSET_DIR}/ DESTINATION ${MW_INSTALLED_ASSETS}
  FILE_PERMISSIONS ${mw_file_permissions}
  DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
install(DIRECTORY ${MW_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
  FILE_PERMISSIONS ${mw_file_permissions}
  DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${MW_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
  PERMISSIONS ${mw_file_permissions})
install(FILES ${MW_PACKAGE_DIR}/${MW_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
  PERMISSIONS ${mw_file_permissions})
install(FILES ${MW_PACKAGE_DIR}/marblewick.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6
  PERMISSIONS ${mw_file_permissions})
install(FILES ${MW_PACKAGE_DIR}/copyright ${MW_PACKAGE_DIR}/changelog.gz DESTINATION ${MW_INSTALLED_DOCS}
  PERMISSIONS ${mw_file_permissions})

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME marblewick)
set(CPACK_PACKAGE_VENDOR "the Marblewick developers")
set(CPACK_PACKAGE_CONTACT "${MW_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bubble shooter with endless, timer and puzzle games")
set(CPACK_PACKAGE_DESCRIPTION
  "Aim the launcher and shoot coloured bubbles into the board hanging from the
top: three or more linked bubbles of one colour burst, and every bubble no
longer held by the top row drops. Special bubbles spread colour, explode,
burn through the board, fire arrows or strike every bubble of one colour.

The endless game slides the board down without end, the timer game clears a
fixed number of rows against the clock, and the puzzle game plays 100 levels
rated with one to three stars. It is played with the mouse, the keyboard or
a game controller.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY marblewick)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MW_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The HTTP client opens libcurl when it sends its first request, so shlibdeps
# cannot see it: name the library's package here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4 (>= 7.88)")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# Installing Marblewick.
#
# `cmake --install BUILD --prefix PREFIX` lays the game out under PREFIX:
#   bin/marblewick                          the executable (CMAKE_INSTALL_BINDIR: games in the Debian package)
#   share/marblewick/                       the asset tree (it finds it as ../share/marblewick); its fonts are
#                                           symbolic links to the system's font files
#   share/applications/, share/metainfo/    the launcher entry and the AppStream metainfo
#   share/icons/hicolor/NxN/apps/           the launcher icon at the usual sizes
#   share/man/man6/marblewick.6.gz          the manual page
#   share/doc/marblewick/                   the README and the copyright file
# The Debian package (debian/, built by scripts/package.sh) installs the same
# layout under /usr.

include(GNUInstallDirs)

set(MW_APP_ID org.marblewick.Marblewick)
set(MW_PACKAGE_DIR ${CMAKE_BINARY_DIR}/packaging)
set(MW_INSTALLED_ASSETS ${CMAKE_INSTALL_DATADIR}/marblewick)
set(MW_INSTALLED_DOCS ${CMAKE_INSTALL_DATADIR}/doc/marblewick)
find_program(MW_GZIP gzip REQUIRED)

# Directories that an install makes along the way get the usual modes.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(mw_file_permissions OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# Files made from templates: the manual page, which names the installed paths
# (compressed as Debian wants it, without a time stamp), and the metainfo.
set(MW_INSTALLED_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR}/marblewick)
set(MW_INSTALLED_ASSET_PATH ${CMAKE_INSTALL_FULL_DATADIR}/marblewick)
set(MW_INSTALLED_DOC_PATH ${CMAKE_INSTALL_FULL_DATADIR}/doc/marblewick)
configure_file(${CMAKE_CURRENT_LIST_DIR}/marblewick.6.in ${MW_PACKAGE_DIR}/marblewick.6 @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/${MW_APP_ID}.metainfo.xml.in ${MW_PACKAGE_DIR}/${MW_APP_ID}.metainfo.xml @ONLY)

add_custom_command(
  OUTPUT ${MW_PACKAGE_DIR}/marblewick.6.gz
  COMMAND ${MW_GZIP} -9 -n -k -f ${MW_PACKAGE_DIR}/marblewick.6
  DEPENDS ${MW_PACKAGE_DIR}/marblewick.6
  COMMENT "Compressing the manual page"
  VERBATIM)
add_custom_target(package_files ALL DEPENDS ${MW_PACKAGE_DIR}/marblewick.6.gz)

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
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${MW_INSTALLED_DOCS}
  PERMISSIONS ${mw_file_permissions})

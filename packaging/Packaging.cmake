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
# and the score server beside it:
#   bin/mw_scores                           the server (MW_SERVER_BINDIR)
#   etc/marblewick/scores.conf              its settings (CMAKE_INSTALL_SYSCONFDIR: /etc in the Debian package)
#   share/man/man1/mw_scores.1.gz           its manual page
#   share/doc/marblewick-server/            docs/server.md and the schema steps' SQL (migrations/)
# The Debian packages (debian/, built by scripts/package.sh) install the same
# layout under /usr: marblewick the game, marblewick-data its assets,
# marblewick-server the score server with its systemd units (packaging/).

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

# The score server (the marblewick-server Debian package): mw_scores among the
# system's programs (it is no game: MW_SERVER_BINDIR, default bin), its
# settings in SYSCONFDIR/marblewick/scores.conf, its manual page, and its
# documentation with the SQL of the schema steps it carries built in. The
# installed settings are packaging/scores.conf with two values of the
# machine: the verifiers replay in the installed game, and the database is
# the local PostgreSQL through its socket as the service's own system user
# (peer authentication, which Debian's PostgreSQL allows by default).
set(MW_SERVER_BINDIR bin CACHE STRING "Where mw_scores is installed, under the prefix")
set(MW_SERVER_USER marblewick-scores)
set(MW_SERVER_DOCS ${CMAKE_INSTALL_DATADIR}/doc/marblewick-server)
set(MW_SERVER_DOC_PATH ${CMAKE_INSTALL_FULL_DATADIR}/doc/marblewick-server)
set(MW_SERVER_CONFIG_PATH ${CMAKE_INSTALL_FULL_SYSCONFDIR}/marblewick/scores.conf)

# Sets the line of KEY in the settings text held by TEXT_VAR to VALUE, noting
# the default it replaces; the line must be there.
function(mw_install_setting text_var key value)
  string(REGEX MATCH "\n${key} = [^\n]*\n" line "${${text_var}}")
  if(NOT line)
    message(FATAL_ERROR "packaging/scores.conf has no line for '${key}'")
  endif()
  string(REGEX REPLACE "^\n${key} = (.*)\n$" "\\1" default "${line}")
  string(REPLACE "${line}" "\n# The installed value; the default is: ${default}\n${key} = ${value}\n"
         changed "${${text_var}}")
  set(${text_var} "${changed}" PARENT_SCOPE)
endfunction()

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/scores.conf)
file(READ ${CMAKE_CURRENT_LIST_DIR}/scores.conf mw_scores_settings)
mw_install_setting(mw_scores_settings database "host=/run/postgresql dbname=marblewick user=${MW_SERVER_USER}")
mw_install_setting(mw_scores_settings game "${MW_INSTALLED_PROGRAM}")
file(CONFIGURE OUTPUT ${MW_PACKAGE_DIR}/scores.conf CONTENT "${mw_scores_settings}" @ONLY)

configure_file(${CMAKE_CURRENT_LIST_DIR}/mw_scores.1.in ${MW_PACKAGE_DIR}/mw_scores.1 @ONLY)
add_custom_command(
  OUTPUT ${MW_PACKAGE_DIR}/mw_scores.1.gz
  COMMAND ${MW_GZIP} -9 -n -k -f ${MW_PACKAGE_DIR}/mw_scores.1
  DEPENDS ${MW_PACKAGE_DIR}/mw_scores.1
  COMMENT "Compressing the score server's manual page"
  VERBATIM)
add_custom_target(server_package_files ALL DEPENDS ${MW_PACKAGE_DIR}/mw_scores.1.gz)

file(GLOB mw_migration_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/server/migrations/*.sql)
install(TARGETS mw_scores RUNTIME DESTINATION ${MW_SERVER_BINDIR})
install(FILES ${MW_PACKAGE_DIR}/scores.conf DESTINATION ${CMAKE_INSTALL_SYSCONFDIR}/marblewick
  PERMISSIONS ${mw_file_permissions})
install(FILES ${MW_PACKAGE_DIR}/mw_scores.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
  PERMISSIONS ${mw_file_permissions})
install(FILES ${CMAKE_SOURCE_DIR}/docs/server.md DESTINATION ${MW_SERVER_DOCS}
  PERMISSIONS ${mw_file_permissions})
install(FILES ${mw_migration_files} DESTINATION ${MW_SERVER_DOCS}/migrations
  PERMISSIONS ${mw_file_permissions})

# mw_game_library(NAME FOLDER SOURCES a.cpp ... DEPENDS lib ...)
# One game folder as a static library. Its headers are seen as "FOLDER/X.h"
# only by the folder itself and by the libraries that depend on it: each
# library publishes a view of the build tree holding just a link to its own
# folder, so an include of a folder that is not a dependency fails to build.
# The library is the layer of FOLDER (MwLayers.cmake); its DEPENDS are the
# layers it stands on.
function(mw_game_library name)
  cmake_parse_arguments(L "" "FOLDER" "SOURCES;DEPENDS" ${ARGN})
  set(view ${CMAKE_BINARY_DIR}/include-views/${L_FOLDER})
  file(MAKE_DIRECTORY ${view})
  if(NOT EXISTS ${view}/${L_FOLDER})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${L_FOLDER} ${view}/${L_FOLDER} SYMBOLIC)
  endif()
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${view})
  target_link_libraries(${name} PUBLIC ${L_DEPENDS})
  mw_layer(${name} FOLDER ${L_FOLDER} INCLUDES ${L_FOLDER})
endfunction()

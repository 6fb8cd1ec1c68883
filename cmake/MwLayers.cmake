# The layers of docs/architecture.md, as the build has them. Each library that
# is a layer says which folder its sources are in and by which include prefix
# its headers are reached; what it stands on is what it links. At the end of
# the configure the table is written for the include check
# (tools/layers/check_includes.py), which holds the includes and the table of
# docs/architecture.md to it.

# mw_layer(TARGET FOLDER folder INCLUDES prefix... [PAGE_DEPENDS lib...])
# Names TARGET a layer: the sources below FOLDER are its, and an include whose
# path starts with one of INCLUDES ("shell", "mw/services") is one of its
# headers. PAGE_DEPENDS are layers the browser build links it to besides, so
# the table is the same in every build.
function(mw_layer target)
  cmake_parse_arguments(L "" "FOLDER" "INCLUDES;PAGE_DEPENDS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY MW_LAYERS ${target})
  set_property(GLOBAL PROPERTY MW_LAYER_FOLDER_${target} ${L_FOLDER})
  set_property(GLOBAL PROPERTY MW_LAYER_INCLUDES_${target} ${L_INCLUDES})
  set_property(GLOBAL PROPERTY MW_LAYER_PAGE_DEPENDS_${target} ${L_PAGE_DEPENDS})
endfunction()

# mw_write_layer_table(FILE): one line per layer, its fields separated by tabs:
# the target, the folder, its include prefixes and the layers it links
# (PUBLIC and PRIVATE), the lists separated by blanks.
function(mw_write_layer_table file)
  get_property(layers GLOBAL PROPERTY MW_LAYERS)
  set(table "")
  foreach(layer ${layers})
    get_property(folder GLOBAL PROPERTY MW_LAYER_FOLDER_${layer})
    get_property(includes GLOBAL PROPERTY MW_LAYER_INCLUDES_${layer})
    get_property(page GLOBAL PROPERTY MW_LAYER_PAGE_DEPENDS_${layer})
    get_target_property(links ${layer} LINK_LIBRARIES)
    if(NOT links)
      set(links "")
    endif()
    set(depends "")
    foreach(link ${links} ${page})
      if(link IN_LIST layers AND NOT link IN_LIST depends)
        list(APPEND depends ${link})
      endif()
    endforeach()
    list(JOIN includes " " includes)
    list(JOIN depends " " depends)
    string(APPEND table "${layer}\t${folder}\t${includes}\t${depends}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${file} CONTENT "${table}" @ONLY)
endfunction()

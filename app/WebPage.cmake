# The page build of the executable (emcmake only): the page's frame loop and
# host, and the link into marblewick.js + .wasm + .data, with the assets made
# by a native build's tools preloaded at /assets.
set(MW_WEB_ASSET_DIR "" CACHE PATH "The assets folder of a native build (build/assets)")
if(NOT IS_DIRECTORY "${MW_WEB_ASSET_DIR}")
  message(FATAL_ERROR "the page build needs -DMW_WEB_ASSET_DIR naming a native build's assets")
endif()
target_sources(marblewick PRIVATE PageGameLoop.cpp WebHost.cpp)
target_link_libraries(marblewick PRIVATE ${MW_PAGE_LIBRARIES})
set_target_properties(marblewick PROPERTIES SUFFIX ".js")
set(page_start ${CMAKE_SOURCE_DIR}/web/page-start.js)
set(page_library ${CMAKE_SOURCE_DIR}/web/page-library.js)
target_link_options(marblewick PRIVATE
  -sENVIRONMENT=web,node
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sEXIT_RUNTIME=0
  -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=FS,ccall,addRunDependency,removeRunDependency
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=marblewick_page_helpers
  --js-library ${page_library}
  -lnodefs.js
  --pre-js ${page_start}
  --preload-file ${MW_WEB_ASSET_DIR}@/assets)
set_property(TARGET marblewick APPEND PROPERTY LINK_DEPENDS ${page_start} ${page_library})

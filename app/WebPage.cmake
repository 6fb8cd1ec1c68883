# The page build of the executable (emcmake only): the page's frame loop and
# host, and the link into marblewick.js + .wasm + .data, with the assets made
# by a native build's tools preloaded at /assets: each distinct file once, as
# web/site.py stages them, and the start-up script it writes making the
# other names links to them.
set(MW_WEB_ASSET_DIR "" CACHE PATH "The staged assets of a native build (web/site.py stage)")
set(MW_WEB_ASSET_LINKS "" CACHE FILEPATH "The links script web/site.py stage wrote beside them")
if(NOT IS_DIRECTORY "${MW_WEB_ASSET_DIR}" OR NOT EXISTS "${MW_WEB_ASSET_LINKS}")
  message(FATAL_ERROR "the page build needs -DMW_WEB_ASSET_DIR and -DMW_WEB_ASSET_LINKS from web/site.py stage")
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
  "SHELL:--pre-js ${page_start}"
  "SHELL:--pre-js ${MW_WEB_ASSET_LINKS}"
  --preload-file ${MW_WEB_ASSET_DIR}@/assets)
# The links script changes whenever the staged tree does.
set_property(TARGET marblewick APPEND PROPERTY LINK_DEPENDS ${page_start} ${page_library} ${MW_WEB_ASSET_LINKS})

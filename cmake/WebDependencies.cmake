# The browser build's dependencies: the libraries scripts/web-prefix.sh
# compiled to WebAssembly into MW_WEB_PREFIX, and the JNI headers (the page
# has no Java VM, so the Java bridge is compiled but never attached).
set(MW_WEB_PREFIX "" CACHE PATH "Folder of the libraries compiled to WebAssembly")
if(NOT MW_WEB_PREFIX)
  message(FATAL_ERROR "the browser build needs -DMW_WEB_PREFIX (scripts/web.sh sets it)")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH ${MW_WEB_PREFIX})
list(PREPEND CMAKE_PREFIX_PATH ${MW_WEB_PREFIX})
# SDL2_image's package file asks for JPEG and PNG, which it decodes itself here.
list(APPEND CMAKE_MODULE_PATH ${MW_WEB_PREFIX}/lib/cmake/stand-ins)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(pugixml REQUIRED CONFIG)
# The static libraries' packages name their targets NAME::NAME-static.
foreach(library SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${library}::${library})
    add_library(${library}::${library} INTERFACE IMPORTED)
    target_link_libraries(${library}::${library} INTERFACE ${library}::${library}-static)
  endif()
endforeach()
find_package(SQLite3 REQUIRED)
# The prefix's headers (RapidJSON's among them) are system headers for every
# target, as /usr/include is natively: their own warnings are not the game's.
include_directories(SYSTEM ${MW_WEB_PREFIX}/include)
set(RAPIDJSON_INCLUDE_DIRS ${MW_WEB_PREFIX}/include)

find_path(MW_JNI_INCLUDE_DIR jni.h PATHS /usr/lib/jvm/default-java/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT MW_JNI_INCLUDE_DIR)
  message(FATAL_ERROR "the JNI headers (default-jdk-headless) are missing")
endif()
add_library(JNI::JNI INTERFACE IMPORTED)
set_target_properties(JNI::JNI PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${MW_JNI_INCLUDE_DIR};${MW_JNI_INCLUDE_DIR}/linux")

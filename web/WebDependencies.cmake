# The libraries of the browser build, under the names the desktop build finds them by. SDL2,
# FreeType, SDL2_ttf and Bullet are static builds from the Debian sources of the system's own
# versions (scripts/web-deps makes them and hands their prefixes over); the header-only ones are
# the system's packages themselves.
foreach(dep SDL2 FREETYPE SDL2_TTF BULLET)
  set(CRUMBLO_WEB_${dep} "" CACHE PATH "prefix of the browser build of ${dep} (scripts/web-deps)")
  if(NOT IS_DIRECTORY "${CRUMBLO_WEB_${dep}}/lib")
    message(FATAL_ERROR "CRUMBLO_WEB_${dep} names no built library (${CRUMBLO_WEB_${dep}}); build with scripts/web")
  endif()
endforeach()

# Only these folders of /usr/include: the rest belongs to the system's C library, not the browser's.
set(web_headers ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(dir nlohmann glm)
  if(NOT IS_DIRECTORY /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${web_headers}/${dir} SYMBOLIC)
endforeach()
add_library(web_header_libraries INTERFACE)
target_include_directories(web_header_libraries SYSTEM INTERFACE ${web_headers})
add_library(nlohmann_json::nlohmann_json ALIAS web_header_libraries)
add_library(glm::glm ALIAS web_header_libraries)

# web_library(TARGET PREFIX INCLUDE_DIRS LIBRARIES): a static library set from one prefix.
function(web_library target prefix includes libraries)
  add_library(${target} INTERFACE IMPORTED)
  list(TRANSFORM includes PREPEND ${prefix}/include)
  list(TRANSFORM libraries PREPEND ${prefix}/lib/lib)
  list(TRANSFORM libraries APPEND .a)
  target_include_directories(${target} SYSTEM INTERFACE ${includes})
  target_link_libraries(${target} INTERFACE ${libraries})
endfunction()

web_library(web_sdl2 ${CRUMBLO_WEB_SDL2} ";/SDL2" "SDL2")
web_library(web_freetype ${CRUMBLO_WEB_FREETYPE} "/freetype2" "freetype")
web_library(web_sdl2_ttf ${CRUMBLO_WEB_SDL2_TTF} ";/SDL2" "SDL2_ttf")
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE web_sdl2_ttf web_freetype web_sdl2)
# SDL's JavaScript calls helpers of emscripten's library, which links only what it sees used; the
# list is in a file because their names start with a '$' that no shell would leave alone.
target_link_options(PkgConfig::SDL2 INTERFACE
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/sdl-library-functions.json)
web_library(PkgConfig::BULLET ${CRUMBLO_WEB_BULLET} "/bullet" "BulletDynamics;BulletCollision;LinearMath")
# WebGL 2 is OpenGL ES 3.0.
add_library(PkgConfig::GLES INTERFACE IMPORTED)
target_link_options(PkgConfig::GLES INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

# What the browser's C++ library lacks of C++20, under the standard names (web/compat).
# Its compiler (clang 14) warns that it takes coroutines from there, which is all it can do here.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The game catches the errors of its data files (bad JSON throws): exceptions stay on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

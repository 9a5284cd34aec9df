# The page: crumblo.js (the loader emscripten writes), crumblo.wasm (the game), crumblo.data (the
# assets and the fonts, put where the game looks for them) and our own page files beside them.
# scripts/web gathers them into build/web/.
set(web_fonts /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
# (SHELL: keeps CMake from folding the repeated option into one)
set(web_preload "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
foreach(font ${web_fonts})
  list(APPEND web_preload "SHELL:--preload-file ${font}@${font}")
endforeach()
target_link_options(crumblo PRIVATE
  ${web_preload}
  -lidbfs.js                      # the data folder lives in IndexedDB
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sEXPORTED_RUNTIME_METHODS=FS,ENV
  -sEXIT_RUNTIME=0)
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_target_properties(crumblo PROPERTIES SUFFIX .js LINK_DEPENDS "${web_assets}")

# The web build of the game: one folder, `site/`, to copy to any static web host. It holds the page,
# the program (mirvaldex.js and .wasm), the resources in two packages for the browser's file system, the
# voice's clips, the app manifest with its icons and the service worker that keeps an offline copy;
# beside every file that compresses, its brotli (.br) and gzip (.gz) copies for a host to send.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(NODE node REQUIRED)
find_program(BROTLI brotli REQUIRED)
find_program(GZIP gzip REQUIRED)
# Debian's python, which has the font tools (python3-fonttools), before any other on the path.
find_program(FONT_PYTHON3 python3 HINTS /usr/bin REQUIRED)
execute_process(COMMAND ${FONT_PYTHON3} -c "import fontTools.subset" RESULT_VARIABLE no_font_tools OUTPUT_QUIET ERROR_QUIET)
if(no_font_tools)
  message(FATAL_ERROR "${FONT_PYTHON3} has no fontTools: run scripts/setup.sh (python3-fonttools)")
endif()
set(site ${CMAKE_BINARY_DIR}/site)
set(page_sources ${CMAKE_CURRENT_SOURCE_DIR}/web)

set_target_properties(mirvaldex PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site})

# The first package holds what the first frame needs: the files the launch checks, which the main menu
# shows, as app/LaunchResources.h names them (read from it here, so the two never differ). Everything
# else (the other scenes' images, the sounds, the voice's index, anything added later) comes in the
# second, fetched once the game is on screen. The voice's recordings stay out of both: they lie in the
# site's voice/ folder, from which the game fetches a clip when it first speaks it.
file(READ ${PROJECT_SOURCE_DIR}/app/LaunchResources.h launch_header)
string(REGEX MATCHALL "\"[a-z]+/[^\"]+\"" first_resources "${launch_header}")
list(TRANSFORM first_resources REPLACE "\"" "")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/app/LaunchResources.h)
file(GLOB_RECURSE all_resources RELATIVE ${MIRVALDEX_RESOURCE_DIR} CONFIGURE_DEPENDS ${MIRVALDEX_RESOURCE_DIR}/*)
set(later_resources ${all_resources})
list(REMOVE_ITEM later_resources ${first_resources})
list(FILTER later_resources EXCLUDE REGEX "^voice/.*\\.mp3$")

# The packages' font is cut to the characters the game and its page show, as the glyphs tool (run under
# node) lists them from the game's tables, so that a text added there is in the cut at the next build;
# the cut's licence, which says what it is cut from, stands in for the font's. The desktop reads the
# whole font, from a disk and not a network.
set(web_resources ${CMAKE_CURRENT_BINARY_DIR}/web-resources)
set(cut_files fonts/foo_regular.ttf fonts/foo_regular.LICENSE.txt)
add_custom_command(OUTPUT ${web_resources}/fonts/foo_regular.ttf ${web_resources}/fonts/foo_regular.LICENSE.txt
    COMMAND ${CMAKE_COMMAND} -E make_directory ${web_resources}/fonts
    COMMAND ${FONT_PYTHON3} ${page_sources}/CutFont.py
        ${MIRVALDEX_RESOURCE_DIR}/fonts/foo_regular.ttf ${MIRVALDEX_RESOURCE_DIR}/fonts/foo_regular.LICENSE.txt
        ${web_resources}/fonts/foo_regular.ttf ${web_resources}/fonts/foo_regular.LICENSE.txt
        ${NODE} $<TARGET_FILE:glyphs>
    DEPENDS glyphs ${page_sources}/CutFont.py ${MIRVALDEX_RESOURCE_DIR}/fonts/foo_regular.ttf
        ${MIRVALDEX_RESOURCE_DIR}/fonts/foo_regular.LICENSE.txt
    VERBATIM)

set(packages "")
foreach(package first later)
  set(name mirvaldex.data)
  if(package STREQUAL later)
    set(name mirvaldex-later.data)
  endif()
  set(inputs "")
  foreach(resource ${${package}_resources})
    if(resource IN_LIST cut_files)
      list(APPEND inputs ${web_resources}/${resource})
    else()
      list(APPEND inputs ${MIRVALDEX_RESOURCE_DIR}/${resource})
    endif()
  endforeach()
  add_custom_command(OUTPUT ${site}/${name}
      COMMAND ${FONT_PYTHON3} ${page_sources}/PackResources.py ${site}/${name} ${MIRVALDEX_RESOURCE_DIR}
          --over ${web_resources} ${${package}_resources}
      DEPENDS ${page_sources}/PackResources.py ${inputs} VERBATIM)
  list(APPEND packages ${site}/${name})
endforeach()
file(GLOB_RECURSE voice_clips CONFIGURE_DEPENDS ${MIRVALDEX_RESOURCE_DIR}/voice/*.mp3)
add_custom_command(OUTPUT ${site}/voice/.copied
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${site}/voice
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${MIRVALDEX_RESOURCE_DIR}/voice ${site}/voice
    COMMAND ${CMAKE_COMMAND} -E touch ${site}/voice/.copied
    DEPENDS ${voice_clips} VERBATIM)

# Each icon at the two sizes the manifest names: icon-<size>.png for any use, icon-maskable-<size>.png
# for launchers that cut the icon to their own shape.
set(icons "")
foreach(art icon icon-maskable)
  foreach(size 192 512)
    add_custom_command(OUTPUT ${site}/${art}-${size}.png
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${page_sources}/${art}.svg -o ${site}/${art}-${size}.png
        DEPENDS ${page_sources}/${art}.svg ${page_sources}/icon.svg VERBATIM)
    list(APPEND icons ${site}/${art}-${size}.png)
  endforeach()
endforeach()

# The page gets its texts from the game's language table and learns what it is to download (bytes as
# the files stand), so that it can show how much has come before the first frame; the service worker
# comes after every file it digests, and the compressed copies last.
set(language_table ${PROJECT_SOURCE_DIR}/state/languages.json)
set(stamp ${CMAKE_CURRENT_BINARY_DIR}/site.stamp)
add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DTABLE=${language_table} -DTEMPLATE=${page_sources}/index.html.in
        -P ${page_sources}/WebPage.cmake
    COMMAND ${CMAKE_COMMAND} -E copy ${page_sources}/manifest.webmanifest ${site}
    COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DTEMPLATE=${page_sources}/sw.js.in
        -P ${page_sources}/ServiceWorker.cmake
    COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DBROTLI=${BROTLI} -DGZIP=${GZIP}
        -P ${page_sources}/Precompress.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS mirvaldex ${packages} ${icons} ${page_sources}/index.html.in ${language_table}
        ${PROJECT_SOURCE_DIR}/cmake/LanguageTable.cmake ${page_sources}/WebPage.cmake
        ${page_sources}/manifest.webmanifest ${page_sources}/sw.js.in ${page_sources}/ServiceWorker.cmake
        ${page_sources}/Precompress.cmake ${site}/voice/.copied
    VERBATIM)
add_custom_target(web_site ALL DEPENDS ${stamp})

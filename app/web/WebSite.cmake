# The web build of the game: one folder, `site/`, to copy to any static web host. It holds the page,
# the program (mirvaldex.js and .wasm), the resources packaged for the browser's file system
# (mirvaldex.data), the app manifest with its icons and the service worker that keeps an offline copy.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(site ${CMAKE_BINARY_DIR}/site)
set(page_sources ${CMAKE_CURRENT_SOURCE_DIR}/web)

file(GLOB_RECURSE packaged_resources CONFIGURE_DEPENDS ${MIRVALDEX_RESOURCE_DIR}/*)
set_target_properties(mirvaldex PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site})
# The voice's recordings stay out of the package, which the first frame waits for: they lie in the
# site's voice/ folder, from which the game fetches a clip when it first speaks it. Their index is small
# and stays in.
target_link_options(mirvaldex PRIVATE "SHELL:--preload-file ${MIRVALDEX_RESOURCE_DIR}@/resources"
    "SHELL:--exclude-file ${MIRVALDEX_RESOURCE_DIR}/voice/*.mp3")
set_property(TARGET mirvaldex APPEND PROPERTY LINK_DEPENDS ${packaged_resources})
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
# The page gets its texts from the game's language table; the service worker comes last, since its
# version digests every other file.
set(language_table ${PROJECT_SOURCE_DIR}/state/languages.json)
add_custom_command(OUTPUT ${site}/sw.js ${site}/index.html ${site}/manifest.webmanifest
    COMMAND ${CMAKE_COMMAND} -DTABLE=${language_table} -DFORMAT=page -DTEMPLATE=${page_sources}/index.html.in
        -DOUTPUT=${site}/index.html -P ${PROJECT_SOURCE_DIR}/cmake/LanguageTable.cmake
    COMMAND ${CMAKE_COMMAND} -E copy ${page_sources}/manifest.webmanifest ${site}
    COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DTEMPLATE=${page_sources}/sw.js.in
        -P ${page_sources}/ServiceWorker.cmake
    DEPENDS mirvaldex ${page_sources}/index.html.in ${language_table} ${PROJECT_SOURCE_DIR}/cmake/LanguageTable.cmake
        ${page_sources}/manifest.webmanifest ${page_sources}/sw.js.in ${page_sources}/ServiceWorker.cmake ${icons}
        ${site}/voice/.copied
    VERBATIM)
add_custom_target(web_site ALL DEPENDS ${site}/sw.js)

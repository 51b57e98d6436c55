# Writes the site's page from its template: its texts by language from the game's language table, and
# what it is to download before the first frame, in bytes as the files stand, where the page says
# @DOWNLOAD_SIZES@. Run as `cmake -DSITE=... -DTABLE=languages.json -DTEMPLATE=index.html.in -P WebPage.cmake`.
set(sizes "")
foreach(name mirvaldex.wasm mirvaldex.data)
  file(SIZE ${SITE}/${name} size)
  string(APPEND sizes "\"${name}\": ${size}, ")
endforeach()
string(REGEX REPLACE ", $" "" sizes "${sizes}")
set(DOWNLOAD_SIZES "{${sizes}}")

set(FORMAT page)
set(OUTPUT ${SITE}/index.html)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/LanguageTable.cmake)

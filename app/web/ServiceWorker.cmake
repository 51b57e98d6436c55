# Writes the site's service worker: the list of every file to cache (the voice's clips in voice/ too),
# and a version that changes whenever any of them does. The compressed copies are the host's way of
# sending those files, not files of their own. Run as `cmake -DSITE=... -DTEMPLATE=sw.js.in -P ServiceWorker.cmake`.
file(GLOB_RECURSE names LIST_DIRECTORIES false RELATIVE ${SITE} ${SITE}/*)
list(FILTER names EXCLUDE REGEX "\\.(br|gz)$")
list(REMOVE_ITEM names sw.js voice/.copied)
list(SORT names)
set(digests "")
set(quoted "\"./\"")
foreach(name ${names})
  file(SHA256 ${SITE}/${name} digest)
  string(APPEND digests "${name}=${digest};")
  string(APPEND quoted ", \"${name}\"")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 WEB_VERSION)
set(WEB_FILES ${quoted})
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)

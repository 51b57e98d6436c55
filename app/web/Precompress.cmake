# Writes a brotli (.br) and a gzip (.gz) copy beside every site file that compresses (not the PNGs, which
# are compressed already), for a host to send to browsers that accept them. Run as
# `cmake -DSITE=... -DBROTLI=brotli -DGZIP=gzip -P Precompress.cmake`.
file(GLOB names RELATIVE ${SITE} ${SITE}/*.html ${SITE}/*.js ${SITE}/*.wasm ${SITE}/*.data ${SITE}/*.webmanifest)
foreach(name ${names})
  execute_process(COMMAND ${BROTLI} --force --keep --best ${SITE}/${name} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${GZIP} --force --keep --best --no-name ${SITE}/${name} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

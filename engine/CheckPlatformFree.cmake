# Fails when a file of the engine's core (or its public headers) includes SDL, GL or emscripten: only
# the platform and renderer pieces may. Run as `cmake -DENGINE_DIR=... -P CheckPlatformFree.cmake`.
file(GLOB_RECURSE files ${ENGINE_DIR}/include/*.h ${ENGINE_DIR}/src/core/*.h ${ENGINE_DIR}/src/core/*.cpp
    ${ENGINE_DIR}/src/ui/* ${ENGINE_DIR}/src/particles/* ${ENGINE_DIR}/src/skeleton/*)
set(offenders "")
foreach(file ${files})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL|GL|GLES|EGL|KHR|emscripten)[^>\"]*[>\"]")
  if(lines)
    list(APPEND offenders "${file}: ${lines}")
  endif()
endforeach()
if(offenders)
  list(JOIN offenders "\n" report)
  message(FATAL_ERROR "SDL, GL or emscripten included outside the platform and renderer pieces:\n${report}")
endif()

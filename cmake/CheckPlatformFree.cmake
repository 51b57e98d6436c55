# Fails when a source file outside the engine's platform pieces (engine/src/platform/) and its renderer
# (engine/src/gles/) includes SDL, GL or emscripten: the engine's core and public headers, every game
# layer (the app too, which reaches the platform only through the engine), the tools and the benchmarks.
# The tests are left out: they drive the platform pieces and check the resources with SDL's decoders.
# Run by the build as `cmake -DROOT=<source folder> -P CheckPlatformFree.cmake`.
set(checked engine state clocks scenery tree garden lesson app tools bench)
set(globs "")
foreach(folder ${checked})
  list(APPEND globs ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.hpp ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.cc)
endforeach()
file(GLOB_RECURSE files RELATIVE ${ROOT} ${globs})
list(FILTER files EXCLUDE REGEX "^engine/src/(platform|gles)/")
if(NOT files)
  message(FATAL_ERROR "no sources found under ${ROOT}")
endif()
set(offenders "")
foreach(file ${files})
  file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL|GL/|GLES[0-9]*/|EGL/|KHR/|emscripten[./])")
  foreach(line ${lines})
    list(APPEND offenders "${file}: ${line}")
  endforeach()
endforeach()
if(offenders)
  list(JOIN offenders "\n" report)
  message(FATAL_ERROR "SDL, GL or emscripten included outside the engine's platform and renderer pieces:\n"
                      "${report}")
endif()

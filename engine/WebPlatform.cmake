# The engine for the browser (emscripten): the same core and GLES2 renderer, WebGL 1 through the
# GLES2 headers, and the browser platform piece. The header-only libraries come from the host's
# Debian packages through a folder of their own, so that the host's C library headers stay out of
# the WebAssembly build.
set(web_headers ${CMAKE_CURRENT_BINARY_DIR}/host-headers)
foreach(library glm nlohmann stb)
  if(NOT EXISTS /usr/include/${library})
    message(FATAL_ERROR "/usr/include/${library} is missing: run scripts/setup.sh")
  endif()
  file(MAKE_DIRECTORY ${web_headers})
  file(CREATE_LINK /usr/include/${library} ${web_headers}/${library} SYMBOLIC)
endforeach()
add_library(web_host_headers INTERFACE)
target_include_directories(web_host_headers SYSTEM INTERFACE ${web_headers})
target_compile_definitions(web_host_headers INTERFACE GLM_FORCE_SILENT_WARNINGS)
add_library(glm::glm ALIAS web_host_headers)
add_library(nlohmann_json::nlohmann_json ALIAS web_host_headers)

file(GLOB_RECURSE core_sources CONFIGURE_DEPENDS
    ${engine_src}/core/*.cpp ${engine_src}/ui/*.cpp ${engine_src}/particles/*.cpp ${engine_src}/skeleton/*.cpp)
file(GLOB platform_sources CONFIGURE_DEPENDS ${engine_src}/platform/web/*.cpp)
file(GLOB gles_sources CONFIGURE_DEPENDS ${engine_src}/gles/*.cpp)
add_library(engine STATIC ${core_sources} ${platform_sources} ${gles_sources})
target_include_directories(engine PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include PRIVATE ${engine_src})
target_link_libraries(engine PUBLIC web_host_headers)
mirvaldex_warnings(engine)

# Asyncify lets a save wait for the browser, but it instruments every function that might be on the
# stack then, and through the indirect calls of the scene graph that reaches most of the program. These
# never are, for they call no code of the game's (which alone saves): allocation, the C library's
# formatting and number parsing, the stream and locale machinery, strings, RTTI, JSON, the image and
# font decoders, the renderer and the labels' text. Left uninstrumented, the program is a quarter
# smaller and they run at full speed. Names as the wasm names section gives them; '*' matches anything.
set(asyncify_never_waits
    "operator new*" "__cxxabiv1::*" "__dynamic_cast"
    "*printf*" "printf_core" "fmt_fp" "__fwritex" "fwrite" "__stdio_*" "fflush" "strto*" "*scanf*"
    "std::__2::num_get*" "std::__2::num_put*" "std::__2::numpunct*" "std::__2::time_get*"
    "std::__2::time_put*" "std::__2::money_get*" "std::__2::money_put*" "std::__2::moneypunct*"
    "std::__2::__money_*" "std::__2::__num_*" "std::__2::basic_streambuf*" "std::__2::basic_filebuf*"
    "std::__2::basic_ostream*" "std::__2::basic_istream*" "std::__2::istreambuf_iterator*"
    "std::__2::ostreambuf_iterator*" "std::__2::basic_ios*" "std::__2::locale*" "std::__2::ctype*"
    "std::__2::codecvt*" "std::__2::basic_string*" "std::__2::basic_istringstream*"
    "std::__2::basic_ifstream*"
    "*nlohmann::*" "stbi*" "stbtt*" "mv::(anonymous namespace)::StbFontFace*"
    "mv::gles::*" "mv::DrawPlan*" "mv::DrawList*" "mv::Label*" "mv::Texture*" "mv::Image*")
list(TRANSFORM asyncify_never_waits PREPEND "\"")
list(TRANSFORM asyncify_never_waits APPEND "\"")
list(JOIN asyncify_never_waits ", " asyncify_never_waits)
set(asyncify_remove_list ${CMAKE_CURRENT_BINARY_DIR}/asyncify-remove.json)
file(WRITE ${asyncify_remove_list} "[${asyncify_never_waits}]\n")

# What the game's program in the browser links with (as `engine_web_program`): WebGL 1 only, the file
# system with the data folder whose stored copy in IndexedDB the page keeps itself, and Asyncify, so
# that a save can wait until the browser has stored it; optimised for size, which a phone on a slow
# network waits for. A tool that the build runs under node links the engine without it.
add_library(engine_web_program INTERFACE)
target_link_libraries(engine_web_program INTERFACE engine)
target_link_options(engine_web_program INTERFACE
    -Oz -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
    -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1
    -sASYNCIFY=1 -sASYNCIFY_IMPORTS=[storeDataFolder] -sASYNCIFY_REMOVE=@${asyncify_remove_list}
    -sENVIRONMENT=web
    "-sEXPORTED_RUNTIME_METHODS=[ccall]" "-sEXPORTED_FUNCTIONS=[_main,_mirvaldex_node,_mirvaldex_tagged,_mirvaldex_text,_mirvaldex_image,_mirvaldex_stats,_mirvaldex_redraw_every_frame,_mirvaldex_speak]"
    "SHELL:--pre-js ${engine_src}/platform/web/storage.js" "SHELL:--pre-js ${engine_src}/platform/web/platform.js"
    "SHELL:--pre-js ${engine_src}/platform/web/resources.js")
set_property(TARGET engine_web_program APPEND PROPERTY INTERFACE_LINK_DEPENDS ${asyncify_remove_list}
    ${engine_src}/platform/web/storage.js ${engine_src}/platform/web/platform.js ${engine_src}/platform/web/resources.js)

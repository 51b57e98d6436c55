# Helpers shared by every layer: one library per folder, one test binary per layer, one bench per layer.

set(MIRVALDEX_RESOURCE_DIR ${PROJECT_SOURCE_DIR}/resources CACHE PATH "The resource root (img/ sound/ fonts/ anim/ res/)")
# The game looks for "resources" beside its program or above it, which a build tree inside the sources
# finds; a build tree anywhere else gets a link to them, so that its programs start as the in-tree ones do.
if(NOT EXISTS ${CMAKE_BINARY_DIR}/resources)
  file(RELATIVE_PATH within_sources ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR})
  if(within_sources MATCHES "^\\.\\.")
    file(CREATE_LINK ${MIRVALDEX_RESOURCE_DIR} ${CMAKE_BINARY_DIR}/resources SYMBOLIC)
  endif()
endif()
# What every test runs under: the offscreen video and dummy sound drivers, and the resource root.
set(MIRVALDEX_TEST_ENVIRONMENT
    "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;MIRVALDEX_RESOURCES=${MIRVALDEX_RESOURCE_DIR}")

function(mirvaldex_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
  if(MIRVALDEX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# mirvaldex_library(NAME DEPS dep...): every .cpp below the calling folder (not in subfolders that have
# a CMakeLists.txt of their own) forms the library; headers are reached as "folder/Header.h". The
# library's include root holds its own folder alone (a link in the build folder), so a library sees the
# headers of what it links and of nothing else: a wrong-way include does not compile.
function(mirvaldex_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  mirvaldex_warnings(${name})
endfunction()

# mirvaldex_test(NAME DEPS dep...): every .cpp in the calling folder forms one GoogleTest binary whose
# cases CTest lists one by one. Tests render for real on the offscreen driver and play on the dummy sound
# device, and find the resource root without options.
function(mirvaldex_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
      MIRVALDEX_TEST_RESOURCES="${MIRVALDEX_RESOURCE_DIR}"
      MIRVALDEX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  mirvaldex_warnings(${name})
  gtest_discover_tests(${name}
      PROPERTIES ENVIRONMENT "${MIRVALDEX_TEST_ENVIRONMENT}"
      DISCOVERY_TIMEOUT 60
      # CTest names the cases as gtest does, without the printed parameter it would otherwise append.
      NO_PRETTY_VALUES)
endfunction()

# mirvaldex_sanitized_test(NAME COMMAND...): in the sanitizer build (scripts/sanitize.sh) only, a test
# labelled `sanitize` that runs COMMAND whole, so that a report or a leak found at exit fails it.
function(mirvaldex_sanitized_test name)
  if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize=address")
    return()
  endif()
  add_test(NAME ${name} COMMAND ${ARGN})
  set_tests_properties(${name} PROPERTIES LABELS "sanitize"
      ENVIRONMENT "${MIRVALDEX_TEST_ENVIRONMENT}")
endfunction()

# mirvaldex_bench(NAME DEPS dep...): every .cpp in the calling folder forms one Google Benchmark binary.
# The benchmarks run the engine through its headless driver, which takes the offscreen video and dummy
# sound drivers itself unless the environment names others.
function(mirvaldex_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE MIRVALDEX_TEST_RESOURCES="${MIRVALDEX_RESOURCE_DIR}")
  mirvaldex_warnings(${name})
endfunction()

# Adds every subfolder of the calling folder that has a CMakeLists.txt, so layers can land one by one.
function(mirvaldex_add_present_subdirectories)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

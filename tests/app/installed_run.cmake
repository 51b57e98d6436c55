# Installs the game into a fresh prefix and runs it from there headless, with no resource option. The
# prefix lies outside the source tree, whose own resources/ the game would otherwise find above itself.
set(temp $ENV{TMPDIR})
if(NOT temp)
  set(temp /tmp)
endif()
string(RANDOM LENGTH 12 suffix)
set(OUT ${temp}/mirvaldex_installed_${suffix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${OUT}/prefix --component Unspecified
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the install ended with status ${status}")
endif()
file(MAKE_DIRECTORY ${OUT}/data)
execute_process(COMMAND ${OUT}/prefix/bin/mirvaldex --headless --frame-time 0.0166667 --frames 30 --lang en
                        --data ${OUT}/data --screenshot ${OUT}/menu.png
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed mirvaldex ended with status ${status}")
endif()
if(NOT EXISTS ${OUT}/data/mirvaldex.dat)
  message(FATAL_ERROR "the installed mirvaldex found no initial data to seed its state file")
endif()
file(REMOVE_RECURSE ${OUT})

# Runs the game headless over a fresh data folder and fails unless it ends well with a screenshot.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/data)
execute_process(COMMAND ${GAME} --headless --frame-time 0.0166667 --frames 60 --lang en --data ${OUT}/data
                        --screenshot ${OUT}/menu.png
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "mirvaldex ended with status ${status}")
endif()
if(NOT EXISTS ${OUT}/menu.png)
  message(FATAL_ERROR "mirvaldex wrote no screenshot")
endif()
if(NOT EXISTS ${OUT}/data/mirvaldex.dat)
  message(FATAL_ERROR "mirvaldex seeded no state file")
endif()

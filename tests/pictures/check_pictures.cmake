# Remakes the README's pictures into a fresh folder and compares them with the committed ones.
# cmake -DROOT=source -DBUILD=build -DMADE=folder -DCHECK=picturecheck -P check_pictures.cmake
file(REMOVE_RECURSE ${MADE})
execute_process(COMMAND ${ROOT}/scripts/screenshots.sh --no-build ${MADE} ${BUILD} RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "scripts/screenshots.sh --no-build failed: ${made}")
endif()
execute_process(COMMAND ${CHECK} ${ROOT}/README.md ${ROOT}/docs/images ${MADE} RESULT_VARIABLE checked)
if(NOT checked EQUAL 0)
  message(FATAL_ERROR "the committed pictures differ from what scripts/screenshots.sh makes")
endif()

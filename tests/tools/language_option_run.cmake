# screens --lang: a code the game's language table lacks, or none, is a usage error (status 2, naming
# the codes it has), and so is --lang without OUTPUT_FOLDER; each language the table has draws the main
# menu in its own words, unlike English's.
# -DSCREENS=<program> -DTABLE=<state/languages.json> -DMADE=<scratch folder>

cmake_minimum_required(VERSION 3.20)

# expect_call(STATUS ERR_PATTERN ARGUMENT...)
function(expect_call expected err_pattern)
  execute_process(COMMAND ${SCREENS} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL expected OR NOT err MATCHES "${err_pattern}")
    message(FATAL_ERROR "screens ${ARGN} ended with status ${status} (not ${expected}); "
                        "standard output:\n${out}\nstandard error:\n${err}")
  endif()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/table_codes.cmake)

expect_call(2 "--lang needs a language the game speaks: en \\(English\\)" --lang)
expect_call(2 "--lang needs a language the game speaks" --lang ${unspoken} ${MADE}/${unspoken})
list(GET codes 0 english)
expect_call(2 "need OUTPUT_FOLDER" --lang ${english})

file(REMOVE_RECURSE ${MADE})
expect_call(0 "^$" --lang ${english} ${MADE}/${english})
list(REMOVE_AT codes 0)
foreach(code ${codes})
  expect_call(0 "^$" --lang ${code} ${MADE}/${code})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${MADE}/${english}/scene-main-menu.png
                          ${MADE}/${code}/scene-main-menu.png RESULT_VARIABLE same)
  if(same EQUAL 0)
    message(FATAL_ERROR "screens --lang ${code} drew the main menu as in ${english}")
  endif()
endforeach()
file(REMOVE_RECURSE ${MADE})

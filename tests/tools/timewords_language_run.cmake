# timewords --lang: a code the game's language table lacks is a usage error (status 2, naming the codes
# it has); every code of the table tells the time, and in words of its own, unlike the first row's.
# -DTIMEWORDS=<program> -DTABLE=<state/languages.json>

cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/table_codes.cmake)

# run(STATUS ERR_PATTERN OUT ARGUMENT...): `OUT` gets the standard output.
function(run expected err_pattern out_variable)
  execute_process(COMMAND ${TIMEWORDS} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL expected OR NOT err MATCHES "${err_pattern}")
    message(FATAL_ERROR "timewords ${ARGN} ended with status ${status} (not ${expected}); "
                        "standard output:\n${out}\nstandard error:\n${err}")
  endif()
  set(${out_variable} "${out}" PARENT_SCOPE)
endfunction()

run(2 "--lang needs a language the game speaks: en \\(English\\)" out --lang ${unspoken} --clips)
run(2 "--lang needs a language the game speaks" out --style clock 03:30)

list(GET codes 0 first)
run(0 "^$" first_words --lang ${first} --style clock 03:30)
foreach(code ${codes})
  run(0 "^$" words --lang ${code} --style clock 03:30)
  run(0 "^$" clips --lang ${code} --clips)
  if(words STREQUAL "" OR clips STREQUAL "")
    message(FATAL_ERROR "timewords --lang ${code} printed nothing")
  endif()
  if(NOT code STREQUAL first AND words STREQUAL first_words)
    message(FATAL_ERROR "timewords --lang ${code} told the time as ${first} does: ${words}")
  endif()
endforeach()

# --help prints the usage on standard output and ends with status 0; an option the tool does not take
# prints the usage (or a pointer to --help) on standard error and ends with status 2.
# -DTOOL=<program> -DNAME=<its name>

# expect_call(ARGUMENT STATUS OUT_PATTERN ERR_PATTERN)
function(expect_call argument expected out_pattern err_pattern)
  execute_process(COMMAND ${TOOL} ${argument} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL expected OR NOT out MATCHES "${out_pattern}" OR NOT err MATCHES "${err_pattern}")
    message(FATAL_ERROR "${NAME} ${argument} ended with status ${status} (not ${expected}); "
                        "standard output:\n${out}\nstandard error:\n${err}")
  endif()
endfunction()

expect_call(--help 0 "^usage: ${NAME}" "^$")
expect_call(--no-such-option 2 "^$" "usage: ${NAME}|--help explains")

# Makes the game's language table (state/languages.json) into what each build needs, so that the game
# and the web page speak the same languages with the same words:
#   -DFORMAT=rows  the C++ rows that state/Languages.cpp includes;
#   -DFORMAT=page  the web page TEMPLATE with @PAGE_TEXTS@ (its texts by language code) and
#                  @FALLBACK_LANGUAGE@ (the first row's code) filled in.
# cmake -DTABLE=<languages.json> -DFORMAT=rows|page -DOUTPUT=<file> [-DTEMPLATE=<page>] -P LanguageTable.cmake
# A row that lacks a field, or a code that is not two or three lower-case letters or comes twice, stops
# the build here, naming the table.

cmake_minimum_required(VERSION 3.20)

set(page_keys loading elsewhere cannotStart notKept notLoaded notKeptThisVisit notSavedNow)

file(READ ${TABLE} table)
string(JSON count LENGTH "${table}" languages)
if(count EQUAL 0)
  message(FATAL_ERROR "${TABLE}: no languages")
endif()
math(EXPR last "${count} - 1")

set(codes "")
foreach(row RANGE ${last})
  string(JSON code GET "${table}" languages ${row} code)
  if(NOT code MATCHES "^[a-z][a-z][a-z]?$")
    message(FATAL_ERROR "${TABLE}: language ${row} has the code \"${code}\", not two or three lower-case letters")
  endif()
  if(code IN_LIST codes)
    message(FATAL_ERROR "${TABLE}: the code \"${code}\" comes twice")
  endif()
  list(APPEND codes ${code})
endforeach()
list(GET codes 0 fallback)

# A C++ string literal of `value`.
function(cpp_literal value out)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  string(REPLACE "\n" "\\n" value "${value}")
  set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()

# The literal of the table's field at `path...` of row `row`.
function(field_literal out row)
  string(JSON value GET "${table}" languages ${row} ${ARGN})
  cpp_literal("${value}" literal)
  set(${out} "${literal}" PARENT_SCOPE)
endfunction()

if(FORMAT STREQUAL "rows")
  set(rows "")
  foreach(row RANGE ${last})
    field_literal(code ${row} code)
    field_literal(name ${row} name)
    field_literal(another_copy ${row} anotherCopy)
    set(page "")
    foreach(key ${page_keys})
      field_literal(text ${row} page ${key})
      string(APPEND page "\n         .${key} = ${text},")
    endforeach()
    string(APPEND rows "    {.code = ${code},\n     .name = ${name},\n     .textsColumn = ${row},\n"
                       "     .anotherCopy = ${another_copy},\n     .page = {${page}\n     }},\n")
  endforeach()
  file(WRITE ${OUTPUT} "// Made by cmake/LanguageTable.cmake from state/languages.json; edit that table instead.\n"
                       "constexpr LanguageRow kLanguageRows[] = {\n${rows}};\n")
elseif(FORMAT STREQUAL "page")
  set(texts "{}")
  foreach(row RANGE ${last})
    list(GET codes ${row} code)
    foreach(key ${page_keys})
      string(JSON text GET "${table}" languages ${row} page ${key})
    endforeach()
    string(JSON page GET "${table}" languages ${row} page)
    string(JSON texts SET "${texts}" ${code} "${page}")
  endforeach()
  # A text can hold no end of the page's script.
  string(REPLACE "</" "<\\/" texts "${texts}")
  file(READ ${TEMPLATE} html)
  string(REPLACE "@PAGE_TEXTS@" "${texts}" html "${html}")
  string(REPLACE "@FALLBACK_LANGUAGE@" "\"${fallback}\"" html "${html}")
  file(WRITE ${OUTPUT} "${html}")
else()
  message(FATAL_ERROR "LanguageTable.cmake: FORMAT is rows or page, not \"${FORMAT}\"")
endif()

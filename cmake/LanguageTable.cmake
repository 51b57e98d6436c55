# Makes the game's language table (state/languages.json) into what each build needs, so that the game
# and the web page speak the same languages with the same words:
#   -DFORMAT=rows  the C++ rows that state/Languages.cpp includes;
#   -DFORMAT=page  the web page TEMPLATE with @PAGE_TEXTS@ (its texts by language code) and
#                  @FALLBACK_LANGUAGE@ (the first row's code in double quotes, for a script or an
#                  attribute) filled in, and any other @NAME@ from the variable NAME that a script
#                  including this one has set (app/web/WebPage.cmake).
# cmake -DTABLE=<languages.json> -DFORMAT=rows|page -DOUTPUT=<file> [-DTEMPLATE=<page>] -P LanguageTable.cmake
# A row that lacks a field (its voice may be null, not missing), a page text that another row lacks, or
# a code that is not two or three lower-case letters or comes twice stops the build here, naming the
# table.

cmake_minimum_required(VERSION 3.20)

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

# The page's texts are those of the first row; every row has each of them and no other.
string(JSON key_count LENGTH "${table}" languages 0 page)
if(key_count EQUAL 0)
  message(FATAL_ERROR "${TABLE}: the first row's page has no texts")
endif()
math(EXPR last_key "${key_count} - 1")
set(page_keys "")
foreach(index RANGE ${last_key})
  string(JSON key MEMBER "${table}" languages 0 page ${index})
  list(APPEND page_keys ${key})
endforeach()
foreach(row RANGE ${last})
  list(GET codes ${row} code)
  string(JSON row_key_count LENGTH "${table}" languages ${row} page)
  foreach(key ${page_keys})
    string(JSON text ERROR_VARIABLE missing GET "${table}" languages ${row} page ${key})
    if(missing)
      message(FATAL_ERROR "${TABLE}: the page of \"${code}\" has no text \"${key}\"")
    endif()
  endforeach()
  if(NOT row_key_count EQUAL key_count)
    message(FATAL_ERROR "${TABLE}: the page of \"${code}\" has texts that the first row has not")
  endif()
endforeach()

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
  set(pages "")
  set(rows "")
  foreach(row RANGE ${last})
    field_literal(code ${row} code)
    field_literal(name ${row} name)
    field_literal(another_copy ${row} anotherCopy)
    # A voice, or null for a language no synthesiser speaks: the row must say which.
    string(JSON voice_type ERROR_VARIABLE no_voice TYPE "${table}" languages ${row} voice)
    if(no_voice)
      message(FATAL_ERROR "${TABLE}: the row of ${code} has no voice: name its synthesiser voice, or null "
                          "for a language the voice cannot speak")
    endif()
    if(voice_type STREQUAL "NULL")
      set(voiced false)
    else()
      set(voiced true)
    endif()
    # Functions' names, not texts: they go into the rows as they stand.
    foreach(rule timeWords dayPart)
      string(JSON rule_function GET "${table}" languages ${row} ${rule})
      if(NOT rule_function MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
        message(FATAL_ERROR "${TABLE}: the ${rule} of language ${row}, \"${rule_function}\", names no function")
      endif()
      set(${rule} ${rule_function})
    endforeach()
    set(page "")
    foreach(key ${page_keys})
      cpp_literal("${key}" key_literal)
      field_literal(text ${row} page ${key})
      string(APPEND page "\n    {${key_literal}, ${text}},")
    endforeach()
    string(APPEND pages "constexpr PageText kPage${row}[] = {${page}\n};\n")
    string(APPEND rows "    {.code = ${code},\n     .name = ${name},\n"
                       "     .timeWords = ${timeWords},\n     .dayPart = ${dayPart},\n"
                       "     .voiced = ${voiced},\n"
                       "     .anotherCopy = ${another_copy},\n     .page = kPage${row}},\n")
  endforeach()
  file(WRITE ${OUTPUT} "// Made by cmake/LanguageTable.cmake from state/languages.json; edit that table instead.\n"
                       "${pages}constexpr LanguageRow kLanguageRows[] = {\n${rows}};\n")
elseif(FORMAT STREQUAL "page")
  set(texts "{}")
  foreach(row RANGE ${last})
    list(GET codes ${row} code)
    string(JSON page GET "${table}" languages ${row} page)
    string(JSON texts SET "${texts}" ${code} "${page}")
  endforeach()
  # A text can hold no end of the page's script.
  string(REPLACE "</" "<\\/" PAGE_TEXTS "${texts}")
  set(FALLBACK_LANGUAGE "\"${fallback}\"")
  file(READ ${TEMPLATE} html)
  string(REGEX MATCHALL "@[A-Z_]+@" names "${html}")
  foreach(name ${names})
    string(REPLACE "@" "" name "${name}")
    if(NOT DEFINED ${name})
      message(FATAL_ERROR "${TEMPLATE}: nothing fills in @${name}@")
    endif()
  endforeach()
  string(CONFIGURE "${html}" html @ONLY)
  file(WRITE ${OUTPUT} "${html}")
else()
  message(FATAL_ERROR "LanguageTable.cmake: FORMAT is rows or page, not \"${FORMAT}\"")
endif()

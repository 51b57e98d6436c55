# The codes of the game's language table (state/languages.json, as TABLE) in its order, as `codes`, and
# as `unspoken` the first two-letter code the table lacks, so that a language added to it never becomes
# the example of one the game does not speak.

file(READ ${TABLE} table)
string(JSON count LENGTH "${table}" languages)
math(EXPR last "${count} - 1")
set(codes "")
foreach(row RANGE ${last})
  string(JSON code GET "${table}" languages ${row} code)
  list(APPEND codes ${code})
endforeach()
set(letters a b c d e f g h i j k l m n o p q r s t u v w x y z)
set(unspoken "")
foreach(first ${letters})
  foreach(second ${letters})
    if(unspoken STREQUAL "" AND NOT "${first}${second}" IN_LIST codes)
      set(unspoken "${first}${second}")
    endif()
  endforeach()
endforeach()

# Checks that the number tables are addressed by named cells; run by ctest as
# the test named_cells:   cmake -DROOT=<source folder> -P scripts/check_cells.cmake
#
# Fails on a function row given by a number (funztab[9], funztab[9][8], an
# alias of funztab indexed the same way, a helper call F(7, p) or F(9, 8)), on
# a named row with a bare parameter (funztab[FxExpressions][8],
# F(FxExpressions, 8)), on a bare index into the stops table, the keyboards
# table, an output-group table or a keyboard's or group's record (regtab[5],
# tasttab[70], grptab[b][0], grprecBase(g) + 3), and on a named project
# setting by its number (prjset[3]; settings 4 to 47 are kept as read and
# have no names), and on a coupler field by a number (couplertab[1][e]).
# The names live in model/cells.h. Comments are not checked.
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source folder> -P check_cells.cmake")
endif()

set(folders platform model files setup editors combinations transmission print ui app tests bench fuzz)

set(n "[ \t]*[0-9]+[ \t]*")             # an integer index
set(id "[A-Za-z_][A-Za-z0-9_]*")
set(before "(^|[^A-Za-z0-9_.>])")        # nothing of a longer name before it

set(broken 0)

# Reports every match of regex in text (comments already removed).
function(scan file text regex what)
  set(rest "${text}")
  set(line 1)
  while(TRUE)
    string(REGEX MATCH "${regex}" hit "${rest}")
    if(hit STREQUAL "")
      break()
    endif()
    string(FIND "${rest}" "${hit}" at)
    string(SUBSTRING "${rest}" 0 ${at} head)
    string(REGEX MATCHALL "\n" newlines "${head}")
    list(LENGTH newlines count)
    math(EXPR line "${line} + ${count}")
    string(STRIP "${hit}" shown)
    message("named cells: ${file}:${line}: ${shown}  (${what}; use the names of model/cells.h)")
    math(EXPR broken "${broken} + 1")
    string(LENGTH "${hit}" len)
    math(EXPR next "${at} + ${len}")
    string(SUBSTRING "${head}${hit}" ${at} -1 tail) # the hit itself, to count its newlines
    string(REGEX MATCHALL "\n" newlines "${tail}")
    list(LENGTH newlines count)
    math(EXPR line "${line} + ${count}")
    string(SUBSTRING "${rest}" ${next} -1 rest)
  endwhile()
  set(broken ${broken} PARENT_SCOPE)
endfunction()

foreach(folder IN LISTS folders)
  file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    # The named names themselves, and the check's own sample of forms.
    if(file STREQUAL "model/cells.h" OR file MATCHES "^tests/fixtures/")
      continue()
    endif()
    file(READ "${ROOT}/${file}" text)
    string(REGEX REPLACE "//[^\n]*" "" text "${text}")
    scan("${file}" "${text}" "funztab[ \t]*\\[${n}\\]" "function row by a number")
    scan("${file}" "${text}" "funztab[ \t]*\\[[ \t]*([A-Za-z_]+::)*Fx[A-Za-z]+[ \t]*\\][ \t]*\\[${n}\\]" "function parameter by a number")
    scan("${file}" "${text}" "${before}F[ \t]*\\(${n}," "function row by a number")
    scan("${file}" "${text}" "${before}F[ \t]*\\([ \t]*([A-Za-z_]+::)*Fx[A-Za-z]+[ \t]*,${n}\\)" "function parameter by a number")
    scan("${file}" "${text}" "prjset[ \t]*\\[[ \t]*[0-3][ \t]*\\]" "project setting by a number")
    scan("${file}" "${text}" "(^|[^A-Za-z0-9_])(regtab|tasttab)[ \t]*\\[${n}\\]" "table cell by a number")
    scan("${file}" "${text}" "grptab[ \t]*\\[[^]\n]*\\][ \t]*\\[${n}\\]" "output-group cell by a number")
    scan("${file}" "${text}" "couplertab[ \t]*\\[${n}\\]" "coupler field by a number")
    scan("${file}" "${text}" "(grprecBase|tastrecBase)[ \t]*\\([^()\n]*\\)[ \t]*\\+[ \t]*[0-9]+" "record field by a number")
    # Names that stand for the whole function table in this file.
    string(REGEX MATCHALL "(&[ \t]*${id}[ \t]*=[ \t]*[A-Za-z0-9_.>-]*funztab[ \t]*;|Funztab[ \t]*&[ \t]*${id})" aliases "${text}")
    foreach(alias IN LISTS aliases)
      string(REGEX REPLACE "^(Funztab)?[ \t]*&[ \t]*(${id}).*$" "\\2" name "${alias}")
      scan("${file}" "${text}" "${before}${name}[ \t]*\\[(${n}|[ \t]*([A-Za-z_]+::)*Fx[A-Za-z]+[ \t]*)\\][ \t]*\\[${n}\\]"
           "function cell by numbers through ${name}")
    endforeach()
  endforeach()
endforeach()

if(broken GREATER 0)
  message(FATAL_ERROR "${broken} table cell(s) addressed by bare numbers (see scripts/check_cells.cmake)")
endif()
message(STATUS "Named cells hold.")

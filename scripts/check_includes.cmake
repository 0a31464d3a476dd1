# Checks the include rules of the source tree; run by ctest as the test
# include_rules:   cmake -DROOT=<source folder> -P scripts/check_includes.cmake
#
# Layers, lowest first; a folder may include its own files and those of the
# folders listed for it, nothing else of ours:
#   platform/core            the platform interface, nothing below it
#   model                    tables and rules
#   files                    readers and writers, over the model
#   <subsystem>/core         a subsystem's logic, over model and files
#   platform/qt              the platform over Qt, over model and files
#   ui/common                the windows' shared pieces, over every core
#   <subsystem>/qt           a subsystem's windows, over its own core, model,
#                            files, platform/qt, ui/common and the set-up
#                            subsystem (the shell every window opens from,
#                            whose core places the windows on the screen)
#   setup/qt                 the shell, over everything (it registers every window)
# No core folder includes a Qt header. A subsystem's windows use another
# subsystem's core or windows only where the edge is declared below.
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source folder> -P check_includes.cmake")
endif()

set(subsystems setup editors combinations transmission print)

# Edges between subsystems allowed on purpose, as "from-folder>to-folder".
set(declared_edges
  # The print window draws the combination-line charts, whose drawing lives
  # with the combination lines.
  print/qt>combinations/core
)

set(cores platform/core model files)
set(windows platform/qt ui/common)
foreach(s IN LISTS subsystems)
  list(APPEND cores ${s}/core)
  list(APPEND windows ${s}/qt)
endforeach()
set(folders ${cores} ${windows})

set(allowed_platform/core platform/core)
set(allowed_model platform/core model)
set(allowed_files platform/core model files)
foreach(s IN LISTS subsystems)
  set(allowed_${s}/core platform/core model files ${s}/core)
  set(allowed_${s}/qt platform/core model files ${s}/core platform/qt ui/common setup/core setup/qt ${s}/qt)
endforeach()
set(allowed_platform/qt platform/core model files platform/qt)
set(allowed_ui/common ${cores} platform/qt ui/common)
# The shell registers every subsystem's windows.
set(allowed_setup/qt ${cores} ${windows})
foreach(edge IN LISTS declared_edges)
  string(REPLACE ">" ";" pair "${edge}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  list(APPEND allowed_${from} ${to})
endforeach()

# The folder a path lies in: the longest known folder that begins it.
function(folder_of path out)
  set(best "")
  foreach(f IN LISTS folders)
    string(LENGTH "${f}/" n)
    string(SUBSTRING "${path}" 0 ${n} head)
    if(head STREQUAL "${f}/")
      string(LENGTH "${best}" bn)
      string(LENGTH "${f}" fn)
      if(fn GREATER bn)
        set(best "${f}")
      endif()
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

set(broken 0)
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  list(FIND cores "${folder}" core_index)
  foreach(file IN LISTS files)
    folder_of("${file}" own)
    if(NOT own STREQUAL folder)
      continue() # a deeper folder of its own, checked on its turn
    endif()
    file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      if(line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
        set(target "${CMAKE_MATCH_1}")
      else()
        continue()
      endif()
      if(core_index GREATER_EQUAL 0 AND target MATCHES "^(Q[A-Za-z0-9_]*|Qt[A-Za-z]*/.*|q[a-z0-9_]*\\.h)$")
        message("include rule broken: ${file} includes the Qt header <${target}>; ${folder} is a core folder")
        math(EXPR broken "${broken} + 1")
        continue()
      endif()
      folder_of("${target}" to)
      if(to STREQUAL "")
        continue() # a system header, a moc file or a file beside it
      endif()
      if(NOT to IN_LIST allowed_${folder})
        string(REPLACE ";" ", " may "${allowed_${folder}}")
        message("include rule broken: ${file} includes ${target}; ${folder} may include only ${may}")
        math(EXPR broken "${broken} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(broken GREATER 0)
  message(FATAL_ERROR "${broken} include(s) break the layer rules (see scripts/check_includes.cmake)")
endif()
message(STATUS "Include rules hold.")

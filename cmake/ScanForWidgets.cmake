# Run by the build (cmake -P): fails when a source of logic target TARGET includes a Qt
# Widgets header. SOURCES: the files; HEADERS: the file listing the QtWidgets header names;
# STAMP: touched when the sources pass.
cmake_minimum_required(VERSION 3.25)
file(STRINGS "${HEADERS}" widgets_headers)
set(found)
foreach(source ${SOURCES})
  file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" header "${line}")
    if(header MATCHES "^QtWidgets(/|$)" OR header IN_LIST widgets_headers)
      list(APPEND found "${source}: #include <${header}>")
    endif()
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n  " listing)
  message(FATAL_ERROR
    "${TARGET} is a logic target and must not use Qt Widgets, but it includes a Qt Widgets header:\n"
    "  ${listing}\n"
    "Windows and widgets belong in the folder's ui/ part (or in shell/); keep the operation here "
    "and call it from the window.")
endif()
file(TOUCH "${STAMP}")

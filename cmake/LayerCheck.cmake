# Logic targets (the model, the platform core, each feature folder's operations) use no Qt
# Widgets: windows live in the ui/ folders and in shell/. Two checks keep it so:
#  - at build time, before a logic target compiles, its sources are scanned for an include of
#    a Qt Widgets header (any header of the installed QtWidgets module, or QtWidgets/...);
#  - at configure time, no logic target may link Qt Widgets or a windows target, directly or
#    through another target.

# The names of the installed QtWidgets headers, less those QtCore and QtGui also ship
# (forwarding headers such as qaction.h).
get_target_property(quorvel_qt_include_dirs Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
set(quorvel_widgets_headers)
foreach(dir ${quorvel_qt_include_dirs})
  if(dir MATCHES "/QtWidgets$" AND IS_DIRECTORY "${dir}")
    get_filename_component(qt_root "${dir}" DIRECTORY)
    file(GLOB names RELATIVE "${dir}" "${dir}/*")
    foreach(name ${names})
      if(NOT IS_DIRECTORY "${dir}/${name}" AND NOT EXISTS "${qt_root}/QtGui/${name}"
         AND NOT EXISTS "${qt_root}/QtCore/${name}")
        list(APPEND quorvel_widgets_headers "${name}")
      endif()
    endforeach()
  endif()
endforeach()
if(NOT quorvel_widgets_headers)
  message(FATAL_ERROR "The QtWidgets headers were not found, so the layering check cannot run")
endif()
set(QUORVEL_WIDGETS_HEADER_LIST "${PROJECT_BINARY_DIR}/qt_widgets_headers.txt")
list(JOIN quorvel_widgets_headers "\n" quorvel_widgets_text)
file(WRITE "${QUORVEL_WIDGETS_HEADER_LIST}" "${quorvel_widgets_text}\n")
set(QUORVEL_LAYER_SCAN "${CMAKE_CURRENT_LIST_DIR}/ScanForWidgets.cmake")

# Scans the sources of logic target `target` before it compiles, and again whenever one changes.
function(quorvel_forbid_widgets target)
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}_uses_no_widgets.stamp")
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" "-DTARGET=${target}" "-DSOURCES=${ARGN}"
            "-DHEADERS=${QUORVEL_WIDGETS_HEADER_LIST}" "-DSTAMP=${stamp}" -P "${QUORVEL_LAYER_SCAN}"
    DEPENDS ${ARGN} "${QUORVEL_LAYER_SCAN}" "${QUORVEL_WIDGETS_HEADER_LIST}"
    COMMENT "Checking that ${target} includes no Qt Widgets header"
    VERBATIM)
  add_custom_target(${target}_layer_check DEPENDS "${stamp}")
  add_dependencies(${target} ${target}_layer_check)
  set_property(GLOBAL APPEND PROPERTY QUORVEL_LOGIC_TARGETS ${target})
endfunction()

# Every target `target` links, directly or through the targets it links.
function(quorvel_link_closure target out)
  set(seen)
  set(queue ${target})
  list(LENGTH queue left)
  while(left GREATER 0)
    list(POP_FRONT queue current)
    list(LENGTH queue left)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
    if(NOT links)
      set(links)
    endif()
    if(current STREQUAL target)
      get_target_property(own ${current} LINK_LIBRARIES)
      if(own)
        list(APPEND links ${own})
      endif()
    endif()
    foreach(link ${links})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(NOT link MATCHES "^\\$<")
        list(APPEND queue ${link})
      endif()
    endforeach()
    list(LENGTH queue left)
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Called once every target is defined: a logic target that links Qt Widgets or a windows
# target (a *_ui library, the shell) stops the configuration.
function(quorvel_check_logic_links)
  get_property(logic GLOBAL PROPERTY QUORVEL_LOGIC_TARGETS)
  foreach(target ${logic} ${ARGN})
    quorvel_link_closure(${target} closure)
    foreach(linked ${closure})
      if(linked MATCHES "^Qt6?::Widgets$" OR linked MATCHES "_ui$" OR linked STREQUAL "quorvel_shell")
        message(FATAL_ERROR "${target} is a logic target but links ${linked}: logic targets "
                            "use no Qt Widgets; windows belong in a ui/ folder or in shell/")
      endif()
    endforeach()
  endforeach()
endfunction()

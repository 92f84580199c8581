# One warnings setting and the sanitizer option, applied to every target of the project.
add_library(quorvel_options INTERFACE)
target_compile_options(quorvel_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
  -Wnull-dereference -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
if(QUORVEL_WARNINGS_AS_ERRORS)
  target_compile_options(quorvel_options INTERFACE -Werror)
endif()
# Every finding of a sanitizer ends the run: a test that carries on after one would pass.
if(QUORVEL_SANITIZE)
  target_compile_options(quorvel_options INTERFACE -fsanitize=address,undefined
                         -fno-sanitize-recover=all -fno-omit-frame-pointer)
  # With the sanitizers' instrumentation g++ 12 warns of values "maybe used uninitialized"
  # inside the standard library's own std::regex and std::function, which the plain build
  # checks without that noise.
  target_compile_options(quorvel_options INTERFACE -Wno-maybe-uninitialized)
  target_link_options(quorvel_options INTERFACE -fsanitize=address,undefined
                      -fno-sanitize-recover=all)
endif()

# Adds a library built from every source file of the calling folder (and of the subfolders
# named by DIRS), so a file dropped into the folder joins the library without a CMake edit.
# LOGIC marks a logic target: it may neither include nor link Qt Widgets (LayerCheck.cmake).
function(quorvel_folder_library name)
  cmake_parse_arguments(ARG "LOGIC" "" "LINKS;DIRS" ${ARGN})
  set(patterns)
  foreach(dir ${CMAKE_CURRENT_SOURCE_DIR} ${ARG_DIRS})
    cmake_path(ABSOLUTE_PATH dir BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND patterns ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
  endforeach()
  file(GLOB files CONFIGURE_DEPENDS ${patterns})
  set(sources ${files})
  list(FILTER sources INCLUDE REGEX ".*\\.(cpp|qrc)$")
  if(NOT sources)
    # A folder whose code has not been written yet still takes part in the link graph.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE quorvel_options ${ARG_LINKS})
    return()
  endif()
  add_library(${name} STATIC ${files})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC quorvel_options ${ARG_LINKS})
  if(ARG_LOGIC)
    quorvel_forbid_widgets(${name} ${files})
  endif()
endfunction()

# The shared folder of real runs (MOPAC's test suite, ...) lies beside the clone; a worktree
# one level further down finds it beside its parent. The tests that read it fail when it
# is missing.
if(NOT QUORVEL_SHARED_DIR)
  foreach(candidate "${PROJECT_SOURCE_DIR}/../shared" "${PROJECT_SOURCE_DIR}/../../shared")
    if(EXISTS "${candidate}")
      get_filename_component(QUORVEL_SHARED_DIR "${candidate}" ABSOLUTE)
      break()
    endif()
  endforeach()
  if(NOT QUORVEL_SHARED_DIR)
    set(QUORVEL_SHARED_DIR "${PROJECT_SOURCE_DIR}/../shared")
  endif()
endif()

# Adds one GoogleTest executable from every test file of the calling folder.
function(quorvel_folder_tests name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources INCLUDE REGEX ".*\\.cpp$")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE quorvel_options ${ARG_LINKS} GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    QUORVEL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    QUORVEL_MOPAC_DIR="${PROJECT_SOURCE_DIR}/tests/data/mopac"
    QUORVEL_MOPAC22_DIR="${PROJECT_SOURCE_DIR}/tests/data/mopac22"
    QUORVEL_MOPAC22_DAILY_DIR="${PROJECT_SOURCE_DIR}/tests/data/mopac22-daily"
    QUORVEL_TOOLS_DIR="${PROJECT_SOURCE_DIR}/tests/data/tools"
    QUORVEL_EXAMPLES_DIR="${PROJECT_SOURCE_DIR}/examples"
    QUORVEL_SHARED_DIR="${QUORVEL_SHARED_DIR}"
    QUORVEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QUORVEL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

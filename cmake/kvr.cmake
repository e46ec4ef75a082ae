# Helpers shared by every folder's CMakeLists.txt.
#
# kvr_library(NAME [DEPS libs...] [TEST_DEPS libs...])
#   Every *.cpp of the folder but *_test.cpp goes into the static library NAME;
#   every *_test.cpp goes into the GoogleTest executable NAME_tests.
# kvr_program(NAME [DEPS libs...] [TEST_DEPS libs...])
#   main.cpp becomes the executable NAME in bin/; the folder's other sources form
#   the library NAME_lib, which the executable and the folder's tests link.
# kvr_start_link(TARGET)
#   Links an executable that users or other programs start with the start-up
#   link options (fully static outside the sanitizer build).
# kvr_tests(NAME SOURCES files... DEPS libs...)
#   A GoogleTest executable registered with CTest. [FIXTURES samplepc] makes it
#   wait for the generated sample PC.

set(KVR_ROOT_DIR ${CMAKE_CURRENT_LIST_DIR}/..)

# Programs are started afresh at every step of a session, so they link
# without the dynamic loader: fully static, with the static ncursesw and
# tinfo archives in CURSES_LIBRARIES; where those archives are missing, with
# the C++ run-time static. The sanitizers need their shared run-time, so
# their build links as usual.
macro(kvr_start_link_options)
  set(KVR_START_LINK_OPTIONS "")
  if(NOT KVR_SANITIZE)
    find_library(KVR_NCURSESW_A NAMES libncursesw.a)
    find_library(KVR_TINFO_A NAMES libtinfo.a)
    if(KVR_NCURSESW_A AND KVR_TINFO_A)
      set(CURSES_LIBRARIES ${KVR_NCURSESW_A} ${KVR_TINFO_A})
      set(KVR_START_LINK_OPTIONS -static)
    else()
      set(KVR_START_LINK_OPTIONS -static-libstdc++ -static-libgcc)
    endif()
  endif()
endmacro()

function(kvr_start_link target)
  target_link_options(${target} PRIVATE ${KVR_START_LINK_OPTIONS})
endfunction()

function(kvr_tests name)
  if(NOT KVR_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;LABELS;FIXTURES" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  # No test reaches the terminal `make test` was typed in: each runs in a
  # session of its own (the programs it starts too).
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/testbin
    CROSSCOMPILING_EMULATOR ${KVR_ROOT_DIR}/tests/support/notty)
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
    KVR_BIN_DIR="${KVR_BIN_DIR}"
    KVR_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KVR_TEST_TMP="${CMAKE_BINARY_DIR}/testtmp")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
  # The discovered tests get their environment (and the sample PC fixture, for
  # tests that name "samplepc") from a file CTest reads after the discovery's
  # own: properties given to the discovery itself lose everything after a ';'.
  # The sample PC is made once per test run into ${CMAKE_BINARY_DIR}/samplepc;
  # tests copy it, never change it.
  set(props "ENVIRONMENT \"KVR_BIN_DIR=${KVR_BIN_DIR};KVR_SAMPLE_PC=${CMAKE_BINARY_DIR}/samplepc\"")
  if(A_LABELS)
    string(APPEND props " LABELS \"${A_LABELS}\"")
  endif()
  if(A_FIXTURES)
    string(APPEND props " FIXTURES_REQUIRED \"${A_FIXTURES}\"")
  endif()
  set(inc ${CMAKE_CURRENT_BINARY_DIR}/${name}_props.cmake)
  file(WRITE ${inc}
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES ${props})\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${inc})
endfunction()

function(_kvr_sources out_srcs out_tests)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "_test\\.cpp$")
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  set(${out_srcs} ${srcs} PARENT_SCOPE)
  set(${out_tests} ${tests} PARENT_SCOPE)
endfunction()

function(kvr_library name)
  cmake_parse_arguments(A "" "" "DEPS;TEST_DEPS;FIXTURES" ${ARGN})
  _kvr_sources(srcs tests)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
  if(tests)
    kvr_tests(${name}_tests SOURCES ${tests} DEPS ${name} ${A_TEST_DEPS} FIXTURES ${A_FIXTURES})
  endif()
endfunction()

function(kvr_program name)
  cmake_parse_arguments(A "" "" "DEPS;TEST_DEPS;FIXTURES" ${ARGN})
  _kvr_sources(srcs tests)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  if(srcs)
    add_library(${name}_lib STATIC ${srcs})
    target_include_directories(${name}_lib PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name}_lib PUBLIC ${A_DEPS})
  else()
    add_library(${name}_lib INTERFACE)
    target_include_directories(${name}_lib INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name}_lib INTERFACE ${A_DEPS})
  endif()
  add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  target_link_libraries(${name} PRIVATE ${name}_lib)
  kvr_start_link(${name})
  if(tests)
    kvr_tests(${name}_tests SOURCES ${tests} DEPS ${name}_lib ${A_TEST_DEPS} FIXTURES ${A_FIXTURES})
    if(TARGET ${name}_tests)
      add_dependencies(${name}_tests ${name})
    endif()
  endif()
endfunction()

# Copies a data file (panel, QEL.DRV settings) next to the programs in bin/.
function(kvr_bin_file)
  foreach(f ${ARGN})
    get_filename_component(base ${f} NAME)
    configure_file(${f} ${KVR_BIN_DIR}/${base} COPYONLY)
  endforeach()
endfunction()

# kvr_sources_library(NAME SOURCES files... [TESTS files...] [DEPS libs...] [TEST_DEPS libs...])
#   A library from an explicit list of sources (relative to the current folder), for
#   folders that hold several libraries (common/). Its tests form NAME_tests.
function(kvr_sources_library name)
  cmake_parse_arguments(A "" "" "SOURCES;TESTS;DEPS;TEST_DEPS;FIXTURES" ${ARGN})
  list(TRANSFORM A_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  if(A_TESTS)
    list(TRANSFORM A_TESTS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    kvr_tests(${name}_tests SOURCES ${A_TESTS} DEPS ${name} ${A_TEST_DEPS} FIXTURES ${A_FIXTURES})
  endif()
endfunction()

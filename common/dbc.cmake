# The dbc files: data files, their key indexes and memo files.
kvr_sources_library(kvr_dbc
  SOURCES dbc_codec.cpp dbc_data.cpp dbc_index.cpp dbc_memo.cpp
  TESTS dbc_codec_test.cpp dbc_data_test.cpp dbc_index_test.cpp dbc_memo_test.cpp dbc_shared_test.cpp
  DEPS kvr_dos kvr_console
  TEST_DEPS kvr_testsupport)
list(APPEND KVR_COMMON_PARTS kvr_dbc)

if(KVR_TESTS)
  # The child program of the tests of files shared with a program started meanwhile.
  add_executable(dbcprobe ${CMAKE_CURRENT_SOURCE_DIR}/dbc_probe.cpp)
  target_link_libraries(dbcprobe PRIVATE kvr_dbc)
  set_target_properties(dbcprobe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/testbin)
  add_dependencies(kvr_dbc_tests dbcprobe)
  target_compile_definitions(kvr_dbc_tests PRIVATE DBCPROBE="$<TARGET_FILE:dbcprobe>")
endif()

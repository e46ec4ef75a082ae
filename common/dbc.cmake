# The dbc files: data files, their key indexes and memo files.
kvr_sources_library(kvr_dbc
  SOURCES dbc_codec.cpp dbc_data.cpp dbc_index.cpp dbc_memo.cpp
  TESTS dbc_codec_test.cpp dbc_data_test.cpp dbc_index_test.cpp dbc_memo_test.cpp
  DEPS kvr_dos kvr_console
  TEST_DEPS kvr_testsupport)
list(APPEND KVR_COMMON_PARTS kvr_dbc)

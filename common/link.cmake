# The link record.
kvr_sources_library(kvr_link
  SOURCES linkrec.cpp
  TESTS linkrec_test.cpp
  DEPS kvr_screen kvr_dos
  TEST_DEPS kvr_testsupport)
list(APPEND KVR_COMMON_PARTS kvr_link)

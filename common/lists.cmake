# The memory pool, the linked lists and the dates.
kvr_sources_library(kvr_lists
  SOURCES mempool.cpp llst.cpp dates.cpp
  TESTS llst_test.cpp dates_test.cpp
  DEPS kvr_dos kvr_console kvr_screen
  TEST_DEPS kvr_testsupport)
list(APPEND KVR_COMMON_PARTS kvr_lists)

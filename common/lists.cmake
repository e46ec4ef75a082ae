# The memory pool, the linked lists and the dates.
kvr_sources_library(kvr_lists
  SOURCES mempool.cpp llst.cpp
  TESTS llst_test.cpp
  DEPS kvr_dos)
list(APPEND KVR_COMMON_PARTS kvr_lists)

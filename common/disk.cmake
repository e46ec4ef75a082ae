# Free disk space as the data system menu shows it.
kvr_sources_library(kvr_disk
  SOURCES getdisk.cpp
  TESTS getdisk_test.cpp
  DEPS kvr_dos
  TEST_DEPS kvr_testsupport)
list(APPEND KVR_COMMON_PARTS kvr_disk)

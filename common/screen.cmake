# Screen driver interface, keys and message lines, the file layer, the error
# log and the end of job; the driver's settings file and the error panel go to bin/.
kvr_sources_library(kvr_screen
  SOURCES qel.cpp qelargs.cpp keys.cpp msgline.cpp fileio.cpp elog.cpp
  TESTS qel_test.cpp qelargs_test.cpp msgline_test.cpp fileio_test.cpp elog_test.cpp
  DEPS kvr_qeldrv kvr_dos kvr_console kvr_bios
  TEST_DEPS kvr_testsupport)
list(APPEND KVR_COMMON_PARTS kvr_screen)
kvr_bin_file(${CMAKE_CURRENT_SOURCE_DIR}/QEL.DRV ${CMAKE_CURRENT_SOURCE_DIR}/pb90zd1.pnl)

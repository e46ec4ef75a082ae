# The client control record, the printer, the diskette check, the market list
# and the file search.
kvr_sources_library(kvr_ctl
  SOURCES ctlrec.cpp printer.cpp market.cpp drive.cpp
  TESTS ctlrec_test.cpp printer_test.cpp market_test.cpp
  DEPS kvr_screen kvr_formats kvr_dos kvr_bios
  TEST_DEPS kvr_testsupport)
list(APPEND KVR_COMMON_PARTS kvr_ctl)

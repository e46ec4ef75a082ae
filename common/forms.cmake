# Field checks, the form driver, the menus and boxes, the pick list, the
# entry list, the toggle pick list, the queue form and the More marker.
kvr_sources_library(kvr_forms
  SOURCES fldchk.cpp form.cpp menu.cpp quematch.cpp picklist.cpp entrylist.cpp
          togglepick.cpp qform.cpp nmore.cpp listwin.cpp dialog.cpp
  TESTS fldchk_test.cpp fldchk_screen_test.cpp quematch_test.cpp picklist_test.cpp entrylist_test.cpp
  TEST_DEPS kvr_testsupport
  DEPS kvr_screen kvr_lists kvr_link)
list(APPEND KVR_COMMON_PARTS kvr_forms)

# tools/make-demo-data on temporary folders.
add_test(NAME MakeDemoDataRecordsACameraOnlyForTheWholeDemo COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/make_demo_data.sh)
set_tests_properties(MakeDemoDataRecordsACameraOnlyForTheWholeDemo PROPERTIES TIMEOUT 600
  ENVIRONMENT "QMR_BIN=${QMR_BIN_DIR}")
add_test(NAME MakeDemoDataFinishesADemoCutShort COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/demo_resume.sh)
set_tests_properties(MakeDemoDataFinishesADemoCutShort PROPERTIES TIMEOUT 600
  ENVIRONMENT "QMR_BIN=${QMR_BIN_DIR}")

# End-to-end: the real programs on a generated demo data folder, under the
# display that scripts/test provides.
set(QMR_DEMO_DIR ${CMAKE_BINARY_DIR}/demo-data)
add_test(NAME DemoData COMMAND bash ${CMAKE_SOURCE_DIR}/tools/make-demo-data ${QMR_DEMO_DIR})
set_tests_properties(DemoData PROPERTIES FIXTURES_SETUP demo TIMEOUT 1200
  ENVIRONMENT "QMR_DEMO_BIN=${QMR_BIN_DIR}" LABELS "e2e")

function(qmr_add_e2e name script)
  add_test(NAME ${name} COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/${script})
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED demo TIMEOUT 900 RESOURCE_LOCK display
    LABELS "e2e" ENVIRONMENT "QMR_BIN=${QMR_BIN_DIR};QMR_DEMO=${QMR_DEMO_DIR}")
endfunction()

qmr_add_e2e(EndToEndLifecycle lifecycle.sh)
qmr_add_e2e(EndToEndViewer viewer.sh)
qmr_add_e2e(EndToEndOperator operator.sh)
qmr_add_e2e(EndToEndDamagedFiles damaged.sh)

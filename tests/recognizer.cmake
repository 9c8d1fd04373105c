# The face recognition model, built from its own source so the tests need only
# the frame and the cv kit.
qmr_add_test(recognizer_tests SOURCES test_recognizer.cpp ${CMAKE_SOURCE_DIR}/src/ofxFaceRecognizer.cpp
  LIBS kit_cv frame ${OpenCV_LIBS})
target_include_directories(recognizer_tests PRIVATE ${CMAKE_SOURCE_DIR}/src)

# Writes tests/fixtures/model_fisher_9_older.yml (see tests/fixtures/README.md);
# built with the tests, run by hand.
add_executable(make_older_model ${CMAKE_SOURCE_DIR}/tests/fixtures/make_older_model.cpp
  ${CMAKE_SOURCE_DIR}/src/ofxFaceRecognizer.cpp)
target_include_directories(make_older_model PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(make_older_model PRIVATE kit_cv frame ${OpenCV_LIBS})
set_target_properties(make_older_model PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

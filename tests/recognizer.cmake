# The face recognition model, built from its own source so the tests need only
# the frame and the cv kit.
qmr_add_test(recognizer_tests SOURCES test_recognizer.cpp ${CMAKE_SOURCE_DIR}/src/ofxFaceRecognizer.cpp
  LIBS kit_cv frame ${OpenCV_LIBS})
target_include_directories(recognizer_tests PRIVATE ${CMAKE_SOURCE_DIR}/src)

# The face recognition model on the demo training folder, which the bench
# writes with the demo generator's own code.
qmr_add_bench(bench_recognizer SOURCES bench_recognizer.cpp ${CMAKE_SOURCE_DIR}/src/ofxFaceRecognizer.cpp
  ${CMAKE_SOURCE_DIR}/tools/demo_faces.cpp LIBS kit_cv frame ${OpenCV_LIBS})
target_include_directories(bench_recognizer PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(bench_recognizer PRIVATE DEMO_FACES_NO_MAIN)

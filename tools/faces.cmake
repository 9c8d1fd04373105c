# The demo training folder and the model trainer. The trainer builds the face
# recognizer's source itself, so it needs only the frame and the cv kit, not
# the whole installation.
add_executable(demo_faces ${CMAKE_CURRENT_SOURCE_DIR}/demo_faces.cpp)
target_link_libraries(demo_faces PRIVATE ${OpenCV_LIBS})
target_include_directories(demo_faces PRIVATE ${OpenCV_INCLUDE_DIRS})

add_executable(train_model ${CMAKE_CURRENT_SOURCE_DIR}/train_model.cpp ${CMAKE_SOURCE_DIR}/src/ofxFaceRecognizer.cpp)
target_include_directories(train_model PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(train_model PRIVATE kit_cv frame ${OpenCV_LIBS})

# Input lag behind pointer motion: plain programs that print their figures (no timing loop).
add_executable(input_lag_headless ${CMAKE_CURRENT_SOURCE_DIR}/input_lag_headless.cpp)
target_link_libraries(input_lag_headless PRIVATE kst_engine kst_backend_headless)
add_executable(input_lag_window ${CMAKE_CURRENT_SOURCE_DIR}/input_lag_window.cpp)
target_link_libraries(input_lag_window PRIVATE kst_engine kst_backend_sdl)

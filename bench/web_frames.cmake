# The native side of the web demo's frame figures (bench/web_frames.mjs; `make bench-web`).
if(TARGET kst_demo_script)
  add_executable(web_frames_native ${CMAKE_CURRENT_SOURCE_DIR}/web_frames_native.cpp)
  target_link_libraries(web_frames_native PRIVATE kst_demo_script kst_backend_headless)
endif()

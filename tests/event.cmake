# The handler lists under ThreadSanitizer: the list code, its platform mutexes and the test
# built apart with -fsanitize=thread (it cannot share a program with the other sanitizers, and
# mingw has no ThreadSanitizer).
if(NOT KST_SANITIZE AND NOT WIN32)
  add_executable(test_event_threads
    event/threads/list_threads_test.cpp
    ${CMAKE_SOURCE_DIR}/kst/event/event.cpp
    ${CMAKE_SOURCE_DIR}/platform/common/mutex.cpp
    ${CMAKE_SOURCE_DIR}/platform/common/fatal_error.cpp)
  target_include_directories(test_event_threads PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(test_event_threads PRIVATE -Wall -Wextra -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(test_event_threads PRIVATE -fsanitize=thread)
  target_link_libraries(test_event_threads PRIVATE GTest::gtest GTest::gtest_main Threads::Threads)
  gtest_discover_tests(test_event_threads DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120 ENVIRONMENT "TSAN_OPTIONS=halt_on_error=1 exitcode=66")
endif()

# The README's examples, compiled and linked as a game would build them: each ```cpp block
# right after a line "<!-- compiled as NAME -->" becomes build/tests/readme/NAME.cpp, a program
# linked with the headless package, so an example that no longer builds breaks the build.
file(READ ${CMAKE_SOURCE_DIR}/README.md readme)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/README.md)
set(marker "<!-- compiled as ")
string(FIND "${readme}" "${marker}" at)
while(at GREATER -1)
  string(SUBSTRING "${readme}" ${at} -1 readme)
  string(REGEX MATCH "^<!-- compiled as ([a-z_]+) -->\n```cpp\n" head "${readme}")
  if(NOT head)
    message(FATAL_ERROR "README.md: a \"${marker}NAME -->\" line must be followed by a ```cpp block")
  endif()
  set(name ${CMAKE_MATCH_1})
  string(LENGTH "${head}" skip)
  string(SUBSTRING "${readme}" ${skip} -1 readme)
  string(FIND "${readme}" "```" end)
  string(SUBSTRING "${readme}" 0 ${end} code)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/readme/${name}.cpp.new "${code}")
  file(COPY_FILE ${CMAKE_CURRENT_BINARY_DIR}/readme/${name}.cpp.new ${CMAKE_CURRENT_BINARY_DIR}/readme/${name}.cpp
       ONLY_IF_DIFFERENT)
  add_executable(readme_${name} ${CMAKE_CURRENT_BINARY_DIR}/readme/${name}.cpp)
  # kst_options: the warnings, and the sanitizers' flags in a sanitized build.
  target_link_libraries(readme_${name} PRIVATE kestrune_headless kst_options)
  string(SUBSTRING "${readme}" ${end} -1 readme)
  string(FIND "${readme}" "${marker}" at)
endwhile()

# kbf-maker: turns a TrueType, OpenType, Type 1 or bitmap font into a KBF bitmap font. Only the
# font tools use FreeType, HarfBuzz and libpng; the engine reads the result with its own decoder.
if(NOT TARGET kst_truetype)
  message(FATAL_ERROR "kbf-maker needs FreeType, HarfBuzz and libpng (scripts/install-deps test), or -DKST_BUILD_TOOLS=OFF")
endif()
file(GLOB KBF_MAKER_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/kbf-maker/*.cpp)
add_executable(kbf-maker ${KBF_MAKER_SOURCES})
target_link_libraries(kbf-maker PRIVATE kst_truetype)
# Exported as Kestrune::kbf-maker, so a game's CMake can turn its fonts into KBF as it builds.
install(TARGETS kbf-maker EXPORT KestruneToolTargets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(EXPORT KestruneToolTargets NAMESPACE Kestrune:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Kestrune)

# The committed fonts are the tool's output: remaking them must give the same bytes.
set(KBF_MAKER_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
# The engine's built-in font (kst/font/data/default-font.kbf) is made from this one.
set(KBF_DEFAULT_FONT_SOURCE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
if(EXISTS ${KBF_MAKER_FONT})
  enable_testing()
  add_test(NAME kbf_maker_remakes_demo_font
    COMMAND ${CMAKE_COMMAND} -DMAKER=$<TARGET_FILE:kbf-maker> -DFONT=${KBF_MAKER_FONT}
      -DARGS=--size\;28 -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/sample.kbf
      -DEXPECTED=${CMAKE_SOURCE_DIR}/demo/fonts/sample.kbf -P ${CMAKE_CURRENT_SOURCE_DIR}/kbf-maker/remake_font.cmake)
  add_test(NAME kbf_maker_remakes_gallery_font
    COMMAND ${CMAKE_COMMAND} -DMAKER=$<TARGET_FILE:kbf-maker> -DFONT=${KBF_MAKER_FONT}
      -DARGS=--size\;14\;--chars\;32-126 -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/small.kbf
      -DEXPECTED=${CMAKE_SOURCE_DIR}/demo/fonts/small.kbf -P ${CMAKE_CURRENT_SOURCE_DIR}/kbf-maker/remake_font.cmake)
  set(KBF_DEFAULT_FONT_CHARS "latin,greek,cyrillic,0xFFFD,0x2013-0x2014,0x2018-0x201E,0x2022,0x2026,0x20AC")
  add_test(NAME kbf_maker_remakes_the_built_in_font
    COMMAND ${CMAKE_COMMAND} -DMAKER=$<TARGET_FILE:kbf-maker> -DFONT=${KBF_DEFAULT_FONT_SOURCE}
      -DARGS=--size\;16\;--chars\;${KBF_DEFAULT_FONT_CHARS} -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/default-font.kbf
      -DEXPECTED=${CMAKE_SOURCE_DIR}/kst/font/data/default-font.kbf -P ${CMAKE_CURRENT_SOURCE_DIR}/kbf-maker/remake_font.cmake)
  add_test(NAME kbf_maker_remakes_frame_figures_font
    COMMAND ${CMAKE_COMMAND} -DMAKER=$<TARGET_FILE:kbf-maker>
      -DFONT=/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf
      -DARGS=--size\;11\;--chars\;32-126 -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/frame_figures.kbf
      -DEXPECTED=${CMAKE_SOURCE_DIR}/kst/overlay/frame_figures.kbf -P ${CMAKE_CURRENT_SOURCE_DIR}/kbf-maker/remake_font.cmake)
  add_test(NAME kbf_maker_remakes_test_font
    COMMAND ${CMAKE_COMMAND} -DMAKER=$<TARGET_FILE:kbf-maker> -DFONT=${KBF_MAKER_FONT}
      -DARGS=--size\;16\;--chars\;32-126 -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/ascii16.kbf
      -DEXPECTED=${CMAKE_SOURCE_DIR}/tests/data/font/ascii16.kbf -P ${CMAKE_CURRENT_SOURCE_DIR}/kbf-maker/remake_font.cmake)
endif()

# kbf-check: loads a KBF font with the engine and checks the line box and the kerning pairs.
file(GLOB KBF_CHECK_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/kbf-check/*.cpp)
add_executable(kbf-check ${KBF_CHECK_SOURCES})
target_link_libraries(kbf-check PRIVATE kst_font kst_backend_headless Freetype::Freetype PkgConfig::HARFBUZZ)

# Code points, ranges, named sets and a text file's characters; refusals of bad parts; kerning
# in Greek and Cyrillic as the source font kerns those scripts; a sheet of thousands of glyphs.
if(EXISTS ${KBF_DEFAULT_FONT_SOURCE})
  add_test(NAME kbf_maker_takes_code_points_sets_and_text_files
    COMMAND kbf-maker --size 16 --chars 0x41,U+42,67-68,@${CMAKE_SOURCE_DIR}/tests/data/font/chars.txt
      ${KBF_DEFAULT_FONT_SOURCE} ${CMAKE_CURRENT_BINARY_DIR}/chars.kbf)
  set_tests_properties(kbf_maker_takes_code_points_sets_and_text_files PROPERTIES
    PASS_REGULAR_EXPRESSION ": 16 pixels, 9 glyphs")
  foreach(bad 0x110000 0 5-3 greeek @/nonexistent/chars.txt @${CMAKE_SOURCE_DIR}/tests/data/font/ascii16.kbf)
    string(MAKE_C_IDENTIFIER "${bad}" name)
    add_test(NAME kbf_maker_refuses_chars_${name}
      COMMAND kbf-maker --chars ${bad} ${KBF_DEFAULT_FONT_SOURCE} ${CMAKE_CURRENT_BINARY_DIR}/bad.kbf)
    set_tests_properties(kbf_maker_refuses_chars_${name} PROPERTIES
      PASS_REGULAR_EXPRESSION "^kbf-maker: (bad --chars part|cannot read the character file|the character file .* is not UTF-8)[^\n]*\n$")
  endforeach()
  add_test(NAME kbf_maker_kerns_greek_and_cyrillic
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/kbf-check/check-fonts.sh $<TARGET_FILE:kbf-maker> $<TARGET_FILE:kbf-check>
      ${KBF_DEFAULT_FONT_SOURCE})
  set_tests_properties(kbf_maker_kerns_greek_and_cyrillic PROPERTIES ENVIRONMENT KBF_CHARS=latin,greek,cyrillic)
  add_test(NAME kbf_maker_makes_a_sheet_of_thousands_of_glyphs
    COMMAND kbf-maker --size 12 --chars 0x20-0x33FF ${KBF_DEFAULT_FONT_SOURCE} ${CMAKE_CURRENT_BINARY_DIR}/thousands.kbf)
  set_tests_properties(kbf_maker_makes_a_sheet_of_thousands_of_glyphs PROPERTIES
    PASS_REGULAR_EXPRESSION ": 12 pixels, [3-9][0-9][0-9][0-9] glyphs" TIMEOUT 300 LABELS whole-programs)
endif()

# Every font the machine has, at two sizes; skipped on a machine without fonts. The script
# stops starting fonts after its time budget, well inside the timeout.
enable_testing()
add_test(NAME kbf_maker_converts_system_fonts
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/kbf-check/check-fonts.sh $<TARGET_FILE:kbf-maker> $<TARGET_FILE:kbf-check>)
set_tests_properties(kbf_maker_converts_system_fonts PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600
  ENVIRONMENT KBF_CHECK_BUDGET=240 LABELS whole-programs)

# One font of each kind the tool once mishandled, where the machine has it (the test packages
# install them): a URW OpenType font with its kerning in GPOS only and accents above its
# ascender, a bitmap-only font at a size it lacks, and Type 1 symbol fonts.
set(KBF_URW_OTF /usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf)
if(EXISTS ${KBF_URW_OTF})
  add_test(NAME kbf_maker_kerns_and_fits_urw_opentype
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/kbf-check/check-fonts.sh $<TARGET_FILE:kbf-maker> $<TARGET_FILE:kbf-check>
      ${KBF_URW_OTF})
endif()
set(KBF_TERMINUS /usr/share/fonts/opentype/terminus/terminus-normal.otb)
if(EXISTS ${KBF_TERMINUS})
  add_test(NAME kbf_maker_takes_nearest_bitmap_size
    COMMAND kbf-maker --size 13 ${KBF_TERMINUS} ${CMAKE_CURRENT_BINARY_DIR}/terminus.kbf)
  set_tests_properties(kbf_maker_takes_nearest_bitmap_size PROPERTIES
    PASS_REGULAR_EXPRESSION "--size 13 adjusted to 12.*: 12 pixels, 190 glyphs")
endif()
foreach(symbols StandardSymbolsPS D050000L)
  set(font /usr/share/fonts/type1/urw-base35/${symbols}.t1)
  if(EXISTS ${font})
    # Through the Unicode map FreeType builds from their glyph names these gave 39 and 1 glyphs.
    add_test(NAME kbf_maker_reads_${symbols}_through_its_own_map
      COMMAND kbf-maker ${font} ${CMAKE_CURRENT_BINARY_DIR}/${symbols}.kbf)
    set_tests_properties(kbf_maker_reads_${symbols}_through_its_own_map PROPERTIES
      PASS_REGULAR_EXPRESSION "symbol font: codes are read through its own character map.*: 24 pixels, 18[0-9] glyphs")
  endif()
endforeach()

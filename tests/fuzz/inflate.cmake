# The decoder's inflate (libdeflate, then zlib where libdeflate refuses) against zlib's
# uncompress, seeded with the image data of every PNG file the project keeps. Inputs are held
# to 64 KB (larger seeds are cut there): whole pictures would take most of the run.
kst_fuzzer(fuzz_inflate SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/inflate_fuzz.cpp DEPS kst_png
  CORPORA ${CMAKE_SOURCE_DIR}/tests/data/png ${CMAKE_SOURCE_DIR}/bench/data/png ${CMAKE_SOURCE_DIR}/demo/images
  ARGS -max_len=65536)

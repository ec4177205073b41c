# Writes a C++ source holding a file's bytes as an array, at build time:
#   cmake -DINPUT=file -DOUTPUT=file.cpp -DNAME=identifier -DHEADER=include/path.h -P EmbedFile.cmake
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){32})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT} "// Made from ${INPUT} by cmake/EmbedFile.cmake; do not edit.\n#include \"${HEADER}\"\n\n"
  "namespace kst {\n\nconst unsigned char ${NAME}[] = {\n${bytes}\n};\nconst long ${NAME}_SIZE = ${size};\n\n}  // namespace kst\n")

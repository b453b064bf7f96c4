# Writes NAME.h/.cpp into OUT_DIR holding the bytes of INPUT as an array
# NAME_png and its size NAME_png_size. Run with cmake -P.
file(READ "${INPUT}" _hex HEX)
string(LENGTH "${_hex}" _hex_len)
math(EXPR _size "${_hex_len} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _bytes "${_hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " _bytes "${_bytes}")
get_filename_component(_source "${INPUT}" NAME)
file(WRITE "${OUT_DIR}/${NAME}.h"
  "#pragma once\n"
  "// Generated from ${_source}; do not edit.\n"
  "extern const unsigned char ${NAME}_png[];\n"
  "extern const unsigned int ${NAME}_png_size;\n")
file(WRITE "${OUT_DIR}/${NAME}.cpp"
  "// Generated from ${_source}; do not edit.\n"
  "#include \"${NAME}.h\"\n\n"
  "const unsigned char ${NAME}_png[] = {\n    ${_bytes}\n};\n"
  "const unsigned int ${NAME}_png_size = ${_size};\n")

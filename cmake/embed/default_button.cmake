# The image button's default picture as a byte array.
# Included by Embed.cmake it registers the build step; run with -P it
# writes default_button.h/.cpp from the PNG.
if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${INPUT}" _hex HEX)
  string(LENGTH "${_hex}" _hex_len)
  math(EXPR _size "${_hex_len} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _bytes "${_hex}")
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " _bytes "${_bytes}")
  file(WRITE "${OUT_DIR}/default_button.h"
    "#pragma once\n"
    "// Generated from default_button.png; do not edit.\n"
    "extern const unsigned char default_button_png[];\n"
    "extern const unsigned int default_button_png_size;\n")
  file(WRITE "${OUT_DIR}/default_button.cpp"
    "// Generated from default_button.png; do not edit.\n"
    "#include \"default_button.h\"\n\n"
    "const unsigned char default_button_png[] = {\n    ${_bytes}\n};\n"
    "const unsigned int default_button_png_size = ${_size};\n")
  return()
endif()

set(_default_button_png ${CMAKE_SOURCE_DIR}/cmake/embed/default_button.png)
set(_default_button_out
  ${CMAKE_BINARY_DIR}/generated/default_button.h
  ${CMAKE_BINARY_DIR}/generated/default_button.cpp)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated)
add_custom_command(OUTPUT ${_default_button_out}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${_default_button_png} -DOUT_DIR=${CMAKE_BINARY_DIR}/generated
          -P ${CMAKE_SOURCE_DIR}/cmake/embed/default_button.cmake
  DEPENDS ${_default_button_png} ${CMAKE_SOURCE_DIR}/cmake/embed/default_button.cmake
  COMMENT "Embedding the default button picture"
  VERBATIM)
list(APPEND TINDRAL_GENERATED_SOURCES ${_default_button_out})

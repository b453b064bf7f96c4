# The image button's default picture as a byte array (default_button.h/.cpp),
# written by EmbedBytes.cmake from the PNG.
set(_default_button_png ${CMAKE_SOURCE_DIR}/cmake/embed/default_button.png)
set(_default_button_out
  ${CMAKE_BINARY_DIR}/generated/default_button.h
  ${CMAKE_BINARY_DIR}/generated/default_button.cpp)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated)
add_custom_command(OUTPUT ${_default_button_out}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${_default_button_png} -DOUT_DIR=${CMAKE_BINARY_DIR}/generated
          -DNAME=default_button -P ${CMAKE_SOURCE_DIR}/cmake/EmbedBytes.cmake
  DEPENDS ${_default_button_png} ${CMAKE_SOURCE_DIR}/cmake/EmbedBytes.cmake
  COMMENT "Embedding the default button picture"
  VERBATIM)
list(APPEND TINDRAL_GENERATED_SOURCES ${_default_button_out})

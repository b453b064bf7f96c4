# Built-in message catalogs: every src/i18n/<lang>.po is compiled with msgfmt
# into a little-endian MO image and embedded as a byte array, together with
# the catalog table the toolkit registers at start-up.
find_program(TINDRAL_MSGFMT msgfmt)
if(NOT TINDRAL_MSGFMT)
  message(FATAL_ERROR "msgfmt (GNU gettext) not found; it is needed to build the built-in message catalogs")
endif()

file(GLOB _tr_po CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/i18n/*.po)
set(_tr_mo_dir ${CMAKE_BINARY_DIR}/generated/mo)
set(_tr_out_dir ${CMAKE_BINARY_DIR}/generated/tindral)
set(_tr_mo_files "")
set(_tr_mo_args "")
foreach(_po ${_tr_po})
  get_filename_component(_lang ${_po} NAME_WE)
  set(_mo ${_tr_mo_dir}/${_lang}.mo)
  add_custom_command(OUTPUT ${_mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_tr_mo_dir}
    COMMAND ${TINDRAL_MSGFMT} --endianness=little -o ${_mo} ${_po}
    DEPENDS ${_po}
    COMMENT "Compiling message catalog ${_lang}"
    VERBATIM)
  list(APPEND _tr_mo_files ${_mo})
  list(APPEND _tr_mo_args "${_lang}=${_mo}")
endforeach()

string(REPLACE ";" "|" _tr_mo_list "${_tr_mo_args}")
add_custom_command(
  OUTPUT ${_tr_out_dir}/GuiTranslationData.h ${_tr_out_dir}/GuiTranslationData.cpp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_tr_out_dir}
  COMMAND ${CMAKE_COMMAND} "-DMO_FILES=${_tr_mo_list}"
          -DOUT_H=${_tr_out_dir}/GuiTranslationData.h
          -DOUT_CPP=${_tr_out_dir}/GuiTranslationData.cpp
          -P ${CMAKE_SOURCE_DIR}/cmake/MoToSource.cmake
  DEPENDS ${_tr_mo_files} ${CMAKE_SOURCE_DIR}/cmake/MoToSource.cmake
  COMMENT "Embedding the built-in message catalogs"
  VERBATIM)
list(APPEND TINDRAL_GENERATED_SOURCES
  ${_tr_out_dir}/GuiTranslationData.h ${_tr_out_dir}/GuiTranslationData.cpp)

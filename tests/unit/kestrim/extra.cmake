# A sample catalog compiled by msgfmt in both byte orders, embedded as byte
# arrays (mo_sample_little, mo_sample_big) in SampleCatalogs.h.
set(_ks_data ${CMAKE_CURRENT_BINARY_DIR}/kestrim_data)
set(_ks_po ${dir}/data/sample.po)
add_custom_command(OUTPUT ${_ks_data}/SampleCatalogs.h
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_ks_data}
  COMMAND ${TINDRAL_MSGFMT} --endianness=little -o ${_ks_data}/sample_little.mo ${_ks_po}
  COMMAND ${TINDRAL_MSGFMT} --endianness=big -o ${_ks_data}/sample_big.mo ${_ks_po}
  COMMAND ${CMAKE_COMMAND}
          "-DMO_FILES=sample_little=${_ks_data}/sample_little.mo|sample_big=${_ks_data}/sample_big.mo"
          -DOUT_H=${_ks_data}/SampleCatalogs.h
          -P ${CMAKE_SOURCE_DIR}/cmake/MoToSource.cmake
  DEPENDS ${_ks_po} ${CMAKE_SOURCE_DIR}/cmake/MoToSource.cmake
  COMMENT "Compiling the sample test catalogs"
  VERBATIM)
target_sources(test_${name} PRIVATE ${_ks_data}/SampleCatalogs.h)
target_include_directories(test_${name} PRIVATE ${_ks_data})

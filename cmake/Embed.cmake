# Generated sources of the toolkit (byte arrays built from data files).
# Each generator appends its outputs to TINDRAL_GENERATED_SOURCES.
set(TINDRAL_GENERATED_SOURCES "")
file(GLOB _embed_parts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/embed/*.cmake)
foreach(_part ${_embed_parts})
  include(${_part})
endforeach()

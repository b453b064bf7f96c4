# Version text and build stamp of the demo banner, fixed at configure time.
find_package(Git QUIET)
set(TINDRAL_GIT_DESCRIBE "0.1.0")
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} describe --tags --always --dirty
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE _describe OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE _describe_rc ERROR_QUIET)
  if(_describe_rc EQUAL 0 AND _describe)
    set(TINDRAL_GIT_DESCRIBE "${_describe}")
  endif()
endif()
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(TINDRAL_BUILD_KIND "DEBUG")
else()
  set(TINDRAL_BUILD_KIND "RELEASE")
endif()
string(TIMESTAMP TINDRAL_BUILD_STAMP "%Y%m%d%H%M%S")
set(TINDRAL_VERSION_TEXT "Tindral ${TINDRAL_GIT_DESCRIBE} [${TINDRAL_BUILD_KIND}]")
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated)
file(WRITE ${CMAKE_BINARY_DIR}/generated/TindralVersion.h.tmp
  "#pragma once\n#define TINDRAL_VERSION_TEXT \"${TINDRAL_VERSION_TEXT}\"\n#define TINDRAL_BUILD_STAMP \"${TINDRAL_BUILD_STAMP}\"\n")
file(COPY_FILE ${CMAKE_BINARY_DIR}/generated/TindralVersion.h.tmp ${CMAKE_BINARY_DIR}/generated/TindralVersion.h ONLY_IF_DIFFERENT)
add_custom_target(tindral_version)

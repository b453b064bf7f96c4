# tindral_add_screenplay_test(TARGET SCREENPLAY [NAME test-name] [XVFB]
#                             [ARGS argument...] [ENV VARIABLE=value...])
#
# Registers a CTest test that plays SCREENPLAY (relative to the calling
# folder) in the program TARGET in test mode and passes when the program
# exits with 0. The program is started as `TARGET --testmode --demo
# SCREENPLAY` unless ARGS gives its own arguments, in which @SCREENPLAY@
# stands for the screenplay's full path (`ARGS @SCREENPLAY@` for a program
# that takes the screenplay as its only argument).
#
# The test runs on SDL's offscreen video driver, so no X server is needed;
# XVFB runs it under xvfb-run on an X server of its own instead (for window
# positions, the clipboard or outside tools). ENV adds environment variables.
# The test is named TARGET_<screenplay name without extension> unless NAME
# is given.
function(tindral_add_screenplay_test target screenplay)
  cmake_parse_arguments(PARSE_ARGV 2 TSP "XVFB" "NAME" "ARGS;ENV")
  if(TSP_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "tindral_add_screenplay_test: unknown arguments: ${TSP_UNPARSED_ARGUMENTS}")
  endif()
  get_filename_component(path "${screenplay}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  if(NOT TSP_NAME)
    get_filename_component(stem "${screenplay}" NAME_WE)
    set(TSP_NAME "${target}_${stem}")
  endif()
  set(args --testmode --demo "${path}")
  if(TSP_ARGS)
    set(args "")
    foreach(arg IN LISTS TSP_ARGS)
      string(REPLACE "@SCREENPLAY@" "${path}" arg "${arg}")
      list(APPEND args "${arg}")
    endforeach()
  endif()
  if(TSP_XVFB)
    find_program(TINDRAL_XVFB_RUN xvfb-run)
    if(NOT TINDRAL_XVFB_RUN)
      message(FATAL_ERROR "tindral_add_screenplay_test: XVFB needs xvfb-run (Debian package xvfb)")
    endif()
    add_test(NAME ${TSP_NAME}
      COMMAND ${TINDRAL_XVFB_RUN} -a -s "-screen 0 1920x1080x24 -noreset" $<TARGET_FILE:${target}> ${args})
    set(environment SDL_VIDEODRIVER=x11)
  else()
    add_test(NAME ${TSP_NAME} COMMAND $<TARGET_FILE:${target}> ${args})
    set(environment SDL_VIDEODRIVER=offscreen)
  endif()
  list(APPEND environment ${TSP_ENV})
  set_tests_properties(${TSP_NAME} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 300)
endfunction()

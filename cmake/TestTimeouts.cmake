# Read by CTest, not by the configuration: each test program's folder includes it after
# its discovered tests (torveka_test, cmake/Torveka.cmake) and gives each test its time
# limit. A test's base is what it needs in a Debug build on a quiet machine, with room;
# its limit is the base times `scale`, the build's slowness times the most the machine's
# load stretches the tests' own waits (tests/support/WaitLimits.h), so that a test that
# waits patiently on a busy machine is never ended half-way by CTest, without its
# failure's message and screenshot. TORVEKA_WAIT_SCALE, where ctest runs, replaces
# `scale` as it replaces the waits' factors (rounded up: CTest counts whole seconds).
#
#   torveka_scale_timeouts(<scale> <variable listing the tests> <base seconds>
#                          [<test>=<base seconds>]...)
function(torveka_scale_timeouts scale tests base)
  if("$ENV{TORVEKA_WAIT_SCALE}" MATCHES "^([0-9]+)(\\.([0-9]*))?$")
    set(scale ${CMAKE_MATCH_1})
    if("${CMAKE_MATCH_3}" MATCHES "[1-9]")
      math(EXPR scale "${scale} + 1")
    endif()
    if(scale LESS 1)
      set(scale 1)
    endif()
  endif()
  set(_own "")
  foreach(_pair IN LISTS ARGN)
    if(_pair MATCHES "^(.+)=([0-9]+)$")
      list(APPEND _own "${CMAKE_MATCH_1}")
      set("_base_${CMAKE_MATCH_1}" ${CMAKE_MATCH_2})
    endif()
  endforeach()
  foreach(_test IN LISTS ${tests})
    set(_seconds ${base})
    list(FIND _own "${_test}" _at)
    if(_at GREATER -1)
      set(_seconds ${_base_${_test}})
      # A long test starts among the first: on a machine of two cores, started last it
      # would run alone while the other core has nothing left to do. (CTest's own record
      # of the tests' times does the same from the second run on.)
      set_tests_properties("${_test}" PROPERTIES COST ${_seconds})
    endif()
    math(EXPR _seconds "${_seconds} * ${scale}")
    set_tests_properties("${_test}" PROPERTIES TIMEOUT ${_seconds})
  endforeach()
endfunction()

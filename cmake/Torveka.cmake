# Shared build rules: ccache, mold, one lean precompiled header reused by every target,
# one static library per folder compiled in unity batches, and one test program per
# folder. docs/build.md gives the reasons and the figures.

# scripts/build-cost.sh turns the cache off by giving an empty launcher.
find_program(TORVEKA_CCACHE ccache)
if(TORVEKA_CCACHE AND NOT DEFINED CMAKE_CXX_COMPILER_LAUNCHER)
  # The precompiled header is included with -include; ccache needs these to cache it.
  # The precompiled header is hashed by the digest torveka_pch_checksum writes beside it:
  # its own bytes name the checkout's real path, which differs in every clone.
  set(_launcher ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_PCH_EXTSUM=1 ${TORVEKA_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
  set(TORVEKA_CCACHE_LAUNCHED ON)
endif()

find_program(TORVEKA_MOLD mold)
if(TORVEKA_MOLD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_link_options(-fuse-ld=mold)
elseif(TORVEKA_MOLD AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_link_options(-fuse-ld=mold)
endif()

set(CMAKE_AUTOMOC ON)
include(GNUInstallDirs)
# The installed program folder: the programs with their run-time folders beside them.
set(TORVEKA_INSTALL_PROGRAM_DIR lib/torveka CACHE STRING
    "Program folder under the installation prefix")
set(CMAKE_AUTORCC ON)
# Keep debug info small: Debug builds in CI link faster with it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<CONFIG:Debug>:-g1> -Wall -Wextra -Wno-unused-parameter -Winvalid-pch)
elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options($<$<CONFIG:Debug>:-gline-tables-only> -Wall -Wextra -Wno-unused-parameter)
endif()

find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Sql PrintSupport Network Xml
             Charts Multimedia TextToSpeech Test)
find_package(SQLite3 REQUIRED)

# Every target links the same Qt modules with the same definitions, so that one
# precompiled header serves them all.
add_library(torveka_qt INTERFACE)
target_link_libraries(torveka_qt INTERFACE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql
                      Qt6::PrintSupport Qt6::Network Qt6::Xml Qt6::Charts Qt6::Multimedia
                      Qt6::TextToSpeech)
target_compile_definitions(torveka_qt INTERFACE
                           QT_DISABLE_DEPRECATED_BEFORE=0x050F00)
target_include_directories(torveka_qt INTERFACE ${CMAKE_SOURCE_DIR})

add_library(torveka_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(torveka_pch PUBLIC torveka_qt)
target_precompile_headers(torveka_pch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch.h)
set_target_properties(torveka_pch PROPERTIES AUTOMOC OFF)
# clang records the headers' times in the precompiled header and refuses it when they
# differ; without them a header the compiler cache hands back works in any build folder.
set(TORVEKA_PCH_OPTIONS $<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fno-pch-timestamp>)
target_compile_options(torveka_pch PRIVATE ${TORVEKA_PCH_OPTIONS})

# torveka_pch_checksum(<target>): the digest the compiler cache reads in place of
# <target>'s precompiled header (cmake/PchChecksum.cmake), made once the header is built,
# by the target <target>_sum, which every user of the header waits for
# (torveka_reuse_pch).
function(torveka_pch_checksum target)
  if(NOT TORVEKA_CCACHE_LAUNCHED OR NOT CMAKE_PCH_EXTENSION)
    add_custom_target(${target}_sum)
    return()
  endif()
  set(_dir ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.dir)
  set(_pch ${_dir}/cmake_pch.hxx${CMAKE_PCH_EXTENSION})
  set(_defs "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
  set(_incs "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
  string(TOUPPER "${CMAKE_BUILD_TYPE}" _type)
  separate_arguments(_flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${_type}}")
  add_custom_command(OUTPUT ${_pch}.sum
    COMMAND ${CMAKE_COMMAND} -DCOMPILER=${CMAKE_CXX_COMPILER}
            "-DFLAGS=-std=c++${CMAKE_CXX_STANDARD};${_flags};$<$<BOOL:${_defs}>:-D$<JOIN:${_defs},;-D>>;$<$<BOOL:${_incs}>:-I$<JOIN:${_incs},;-I>>"
            -DHEADER=${_dir}/cmake_pch.hxx -DPCH=${_pch} -P ${CMAKE_SOURCE_DIR}/cmake/PchChecksum.cmake
    DEPENDS ${_pch} ${CMAKE_SOURCE_DIR}/cmake/PchChecksum.cmake
    VERBATIM)
  add_custom_target(${target}_sum DEPENDS ${_pch}.sum)
endfunction()
torveka_pch_checksum(torveka_pch)

# torveka_reuse_pch(<target> <pch target>): <target> compiles with <pch target>'s header.
function(torveka_reuse_pch target pch)
  target_precompile_headers(${target} REUSE_FROM ${pch})
  add_dependencies(${target} ${pch}_sum)
endfunction()

# Unity batches: a target's sources are compiled a few files to one translation unit, so
# the code they share is parsed and generated once per batch instead of once per file.
# Batches stay small so that a change to one screen recompiles a handful of files.
option(TORVEKA_UNITY_BUILD "Compile libraries and test programs in unity batches" ON)
set(TORVEKA_UNITY_BATCH 8 CACHE STRING "Source files per unity batch")

# torveka_unity(<target> [APART "<a.cpp> <b.cpp> ..." ...])
# Puts the target's .cpp files into batches of TORVEKA_UNITY_BATCH, in order, except that
# the files of one APART group (paths relative to the folder) never share a batch: their
# file-local helpers have the same name, which one translation unit cannot hold twice.
function(torveka_unity target)
  cmake_parse_arguments(ARG "" "" "APART" ${ARGN})
  if(NOT TORVEKA_UNITY_BUILD)
    return()
  endif()
  get_target_property(_sources ${target} SOURCES)
  set(_batches 0)
  foreach(_src IN LISTS _sources)
    get_source_file_property(_skip ${_src} SKIP_UNITY_BUILD_INCLUSION)
    if(NOT _src MATCHES "\\.cpp$" OR _skip)
      continue()
    endif()
    cmake_path(RELATIVE_PATH _src BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE _rel)
    set(_avoid "")
    foreach(_group IN LISTS ARG_APART)
      string(STRIP "${_group}" _group)
      string(REGEX REPLACE "[ \t\r\n]+" ";" _files "${_group}")
      if(_rel IN_LIST _files)
        list(APPEND _avoid ${_files})
      endif()
    endforeach()
    # The first batch with room and without a file to keep apart from.
    set(_b 0)
    while(_b LESS _batches)
      list(LENGTH _batch_${_b} _n)
      if(_n LESS TORVEKA_UNITY_BATCH)
        set(_fits TRUE)
        foreach(_other IN LISTS _batch_${_b})
          if(_other IN_LIST _avoid)
            set(_fits FALSE)
          endif()
        endforeach()
        if(_fits)
          break()
        endif()
      endif()
      math(EXPR _b "${_b} + 1")
    endwhile()
    if(_b EQUAL _batches)
      math(EXPR _batches "${_batches} + 1")
    endif()
    list(APPEND _batch_${_b} ${_rel})
    set_property(SOURCE ${_src} PROPERTY UNITY_GROUP ${_b})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # In a batch every file but the first is an included one, and GCC then warns about
  # test fixtures in anonymous namespaces as if they were defined in a header.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

set_property(GLOBAL PROPERTY TORVEKA_LIBRARIES "")

# torveka_library(<name> [REGISTERS] [SOURCES ...] [DEPENDS ...] [UNITY_APART ...])
# One static library for one folder; its sources are every .cpp/.h in the folder tree
# unless SOURCES names them. REGISTERS: the library defines
# `void torveka_register_<name>()` (its screens, its commands), which every program
# calls once at start. UNITY_APART: groups of files kept in different unity batches
# (torveka_unity).
function(torveka_library name)
  cmake_parse_arguments(ARG "REGISTERS" "" "SOURCES;DEPENDS;UNITY_APART" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB_RECURSE ARG_SOURCES CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
         ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC torveka_qt ${ARG_DEPENDS})
  torveka_reuse_pch(${name} torveka_pch)
  torveka_unity(${name} APART ${ARG_UNITY_APART})
  set_property(GLOBAL APPEND PROPERTY TORVEKA_LIBRARIES ${name})
  if(ARG_REGISTERS)
    set_property(GLOBAL APPEND PROPERTY TORVEKA_REGISTERING_LIBRARIES ${name})
  endif()
endfunction()

# Writes <file>: `void torveka_register_all()` calling every registering library.
function(torveka_write_registrations file)
  get_property(_regs GLOBAL PROPERTY TORVEKA_REGISTERING_LIBRARIES)
  set(_decl "")
  set(_calls "")
  foreach(r ${_regs})
    string(APPEND _decl "void torveka_register_${r}();\n")
    string(APPEND _calls "    torveka_register_${r}();\n")
  endforeach()
  set(_text "// Generated by the build: registers every library's screens and commands.\n${_decl}\nvoid torveka_register_all()\n{\n${_calls}}\n")
  file(CONFIGURE OUTPUT ${file} CONTENT "${_text}")
endfunction()

# How much longer than its base CTest lets a test run: the build's slowness (the
# sanitizers, as tests/support/WaitLimits.cpp counts it) times the most the machine's load
# stretches a wait (kMaxLoadSlowness there). cmake/TestTimeouts.cmake applies it when
# ctest runs.
set(TORVEKA_BUILD_SLOWNESS 1)
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*thread")
  set(TORVEKA_BUILD_SLOWNESS 6)
elseif(CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*(address|memory)")
  set(TORVEKA_BUILD_SLOWNESS 3)
endif()
math(EXPR TORVEKA_TIMEOUT_SCALE "${TORVEKA_BUILD_SLOWNESS} * 4")

# torveka_test(<folder> [DEPENDS ...] [UNITY_APART ...] [TIMEOUT <seconds>] [COST <n>]
#              [LONG_TESTS <test>=<seconds>...]): one GoogleTest program for
# tests/<folder>. It links the libraries it tests and compiles only its own files; its
# artifacts folder is made in its build folder. Each test's time limit is its base (TIMEOUT,
# 120 seconds unless given; a test of LONG_TESTS its own) scaled as cmake/TestTimeouts.cmake
# says. COST makes CTest start the program's tests before those without one (a fresh
# build has no record of their times); a test of LONG_TESTS costs its base.
function(torveka_test folder)
  cmake_parse_arguments(ARG "" "TIMEOUT;COST" "SOURCES;DEPENDS;UNITY_APART;LONG_TESTS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  if(NOT ARG_SOURCES)
    file(GLOB_RECURSE ARG_SOURCES CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  set(name test_${folder})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE torveka_test_support ${ARG_DEPENDS}
                        GTest::gtest GTest::gmock)
  torveka_reuse_pch(${name} torveka_test_pch)
  torveka_unity(${name} APART ${ARG_UNITY_APART})
  math(EXPR _discovery "60 * ${TORVEKA_TIMEOUT_SCALE}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT ${_discovery}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TORVEKA_PAUSE_SCALE=0"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  # Read after the discovered tests are defined: their time limits, and the folder's name
  # as their label (`ctest -L walks`).
  set(_properties ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
  set(_long "")
  foreach(_pair IN LISTS ARG_LONG_TESTS)
    string(APPEND _long " \"${_pair}\"")
  endforeach()
  set(_cost "")
  if(ARG_COST)
    set(_cost " COST ${ARG_COST}")
  endif()
  file(WRITE ${_properties}
       "include(\"${CMAKE_SOURCE_DIR}/cmake/TestTimeouts.cmake\")\n"
       "foreach(_test IN LISTS ${name}_TESTS)\n"
       "  set_tests_properties(\"\${_test}\" PROPERTIES LABELS ${folder}${_cost})\n"
       "endforeach()\n"
       "torveka_scale_timeouts(${TORVEKA_TIMEOUT_SCALE} ${name}_TESTS ${ARG_TIMEOUT}${_long})\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_properties})
  # Where the program's tests keep their screenshots and printouts: made here, so that a
  # fresh build has it whichever test saves first.
  file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/artifacts")
endfunction()

# qor_include_root(<target> [BASE <folder>] <path>...)
# Gives <target> an include root of its own: build/include/<target>/ holding a link per
# <path> (a folder or file below BASE, the source root unless given) under the same name, so
# `#include "platform/data/Connection.h"` reaches only the folders of the libraries a target
# links. The root is the target's PUBLIC include directory (INTERFACE for an interface library).
function(qor_include_root target)
  cmake_parse_arguments(ARG "" "BASE" "" ${ARGN})
  if(ARG_BASE)
    set(base ${PROJECT_SOURCE_DIR}/${ARG_BASE})
  else()
    set(base ${PROJECT_SOURCE_DIR})
  endif()
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  foreach(path ${ARG_UNPARSED_ARGUMENTS})
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${base}/${path} ${root}/${path} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# qor_add_subsystem(<target> [WIDGETS] [PUBLIC <libs>...] [PRIVATE <libs>...])
# One library per subsystem folder, static unless BUILD_SHARED_LIBS is on. Its sources are
# every .cpp/.h below the folder, so adding a file needs no edit here; its include root
# holds that folder alone. PUBLIC names what the folder's headers include; everything else
# the library uses is PRIVATE, so a folder that includes a header of a library it does not
# list fails to compile, and one that calls into it fails to link (shared build).
# Text literals become QStrings only as QStringLiteral/QLatin1String/u""_s. WIDGETS marks a
# library of windows: its precompiled headers hold Qt Widgets too.
function(qor_add_subsystem target)
  cmake_parse_arguments(ARG "WIDGETS" "" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} ${sources})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  qor_include_root(${target} ${folder})
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII)
  if(ARG_WIDGETS)
    qor_precompile(${target} widgets)
  else()
    qor_precompile(${target} core)
  endif()
endfunction()

# qor_add_test_suite(<name> DEPENDS <libs>...)
# One GoogleTest program per test folder <name>/, every .cpp in it; each test is a CTest case.
# Its headers are included beside the files that use them.
function(qor_add_test_suite name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.h)
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE qor_test_support ${ARG_DEPENDS})
  qor_compile_as_test(test_${name})
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()

# qor_compile_as_test(<target>)
# Test code (the suites and their support libraries) is compiled with the tests' precompiled
# headers, with line tables only (-g1) and, outside Debug builds, light optimisation (-O1):
# failures, backtraces and sanitizer reports still name file and line, and the suites, more
# than half of all sources, compile in about half the time. The code under test keeps the
# build's own flags.
function(qor_compile_as_test target)
  target_compile_options(${target} PRIVATE ${qor_test_compile_options})
  qor_precompile(${target} tests)
endfunction()

# qor_add_subsystem(<target> [PUBLIC <libs>...] [PRIVATE <libs>...])
# One library per subsystem folder, static unless BUILD_SHARED_LIBS is on. Its sources are
# every .cpp/.h below the folder, so adding a file needs no edit here. PUBLIC names what the
# folder's headers include; everything else the library uses is PRIVATE, so a folder that
# reaches into a library it does not list fails to build.
function(qor_add_subsystem target)
  cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# qor_add_test_suite(<name> DEPENDS <libs>...)
# One GoogleTest program per test folder <name>/, every .cpp in it; each test is a CTest case.
function(qor_add_test_suite name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.h)
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE qor_test_support ${ARG_DEPENDS})
  target_compile_definitions(test_${name} PRIVATE QOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()

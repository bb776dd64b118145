# The project's build helpers: which programs are linked statically, and a
# test suite, a fuzzer and a man page, each declared once beside its
# sources.
include(GNUInstallDirs)
include(GoogleTest)

# Static linking, decided here alone. A Windows build links every program
# statically, so that each carries its C and C++ run-time inside and needs
# no DLL beside it. Elsewhere norvane is linked statically: loading the C++
# runtime's shared libraries costs a whole run about as much again as
# writing the adventure. The sanitizers need the shared runtime.
option(NORVANE_STATIC "Link the norvane program statically" ON)
if(MINGW)
  add_link_options(-static)
  set(NORVANE_STATIC_PROGRAMS ON)
elseif(NORVANE_STATIC AND NOT (NORVANE_SANITIZE OR NORVANE_FUZZ))
  set(NORVANE_STATIC_PROGRAMS ON)
else()
  set(NORVANE_STATIC_PROGRAMS OFF)
endif()

# A program whose whole run is timed: linked statically when the build
# links programs so.
function(norvane_static_program target)
  if(NORVANE_STATIC_PROGRAMS AND NOT MINGW)
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()

# A GoogleTest suite: the executable TARGET from the sources that follow,
# with the doubles of testing/, which also give it NORVANE_SOURCE_DIR, the
# source tree. After the sources, each optional:
#   PROGRAMS p...    the programs it runs, built before it; the path of each
#                    is NAME_BINARY (norvane-fly: NORVANE_FLY_BINARY)
#   SLOW s...        the GoogleTest suites labelled `slow`: those that run
#                    whole programs; `ctest -LE slow` leaves them out
#   WHOLE s...       the GoogleTest suites registered as one test each, so
#                    that the set-up their tests share is made once
# The other tests are listed one by one. A Windows build runs each suite
# whole under wine, where every process start is costly.
function(norvane_test_suite target)
  cmake_parse_arguments(PARSE_ARGV 1 suite "" "" "PROGRAMS;SLOW;WHOLE")
  add_executable(${target} ${suite_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE norvane_testing GTest::gtest GTest::gtest_main)
  foreach(program IN LISTS suite_PROGRAMS)
    string(MAKE_C_IDENTIFIER "${program}" name)
    string(TOUPPER "${name}_BINARY" name)
    target_compile_definitions(${target} PRIVATE ${name}="$<TARGET_FILE:${program}>")
    add_dependencies(${target} ${program})
  endforeach()
  if(WIN32)
    add_test(NAME ${target} COMMAND ${target})
    return()
  endif()
  set(apart "")
  foreach(whole IN LISTS suite_WHOLE)
    add_test(NAME ${target}.${whole} COMMAND ${target} --gtest_filter=${whole}.*)
    if(whole IN_LIST suite_SLOW)
      set_tests_properties(${target}.${whole} PROPERTIES LABELS slow)
    endif()
    list(APPEND apart ${whole}.*)
  endforeach()
  set(slow "")
  foreach(suite IN LISTS suite_SLOW)
    if(NOT suite IN_LIST suite_WHOLE)
      list(APPEND slow ${suite}.*)
    endif()
  endforeach()
  if(slow)
    string(JOIN ":" slow_filter ${slow})
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 TEST_FILTER ${slow_filter}
                         PROPERTIES LABELS slow)
  endif()
  list(APPEND apart ${slow})
  set(rest_filter "*")
  if(apart)
    string(JOIN ":" rest_filter ${apart})
    set(rest_filter "-${rest_filter}")
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 TEST_FILTER ${rest_filter})
endfunction()

# A libFuzzer target TARGET from TARGET.cc, linked with the libraries that
# follow. The `fuzzers` target builds them all, at the top of the build
# directory, and fuzz/run.sh runs each one listed in its fuzzers.txt from
# the seeds it names for it.
function(norvane_fuzzer target)
  add_executable(${target} ${target}.cc)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${target} PRIVATE ${ARGN})
  add_dependencies(fuzzers ${target})
  file(APPEND ${PROJECT_BINARY_DIR}/fuzzers.txt "${target}\n")
endfunction()

# A man page of section 1: installed, and rendered by the suite with
# groff -man -ww, which must give no warning.
function(norvane_man_page page)
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  if(NOT WIN32)
    add_test(NAME ManPageRendersWithoutWarnings.${page}
             COMMAND ${PROJECT_SOURCE_DIR}/packaging/check_man_page.sh
                     ${CMAKE_CURRENT_SOURCE_DIR}/${page})
  endif()
endfunction()

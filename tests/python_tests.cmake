# How a test runs under CTest, and Python test files registered one CTest
# test per test class.
#
# Every test command below runs through scripts/run-test.sh, which kills
# what the test leaves behind and keeps CTest's pipe from it. On Linux a
# window test gets an X server of its own, so window tests run at once;
# the Windows build's window tests share the X server and the Wine server
# that scripts/test-windows.sh starts (Wine's desktop process keeps the
# first display it met), so they take turns.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(TV_PYTHON_TEST_CLASSES ${CMAKE_CURRENT_LIST_DIR}/python_test_classes.py)
set(TV_RUN_TEST bash ${PROJECT_SOURCE_DIR}/scripts/run-test.sh)
# The build's emulator (Wine, for the Windows build) that starts its
# programs, kept as TV_EMULATOR; the test programs made here are started
# through the runner first.
set(TV_EMULATOR ${CMAKE_CROSSCOMPILING_EMULATOR})
if(TV_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TV_RUN_TEST} ${TV_EMULATOR})
endif()
if(WIN32)
  set(TV_RUN_X11_TEST ${TV_RUN_TEST})
  set(TV_X11_TEST LABELS x11 RESOURCE_LOCK x_server)
else()
  set(TV_RUN_X11_TEST ${TV_RUN_TEST} --own-x-server)
  set(TV_X11_TEST LABELS x11)
endif()

# A GoogleTest program whose tests need an X server: each of its tests (and
# the listing of them) runs through the window tests' runner, then the
# build's emulator if it has one.
function(tv_x11_gtest target)
  set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR
               ${TV_RUN_X11_TEST} ${TV_EMULATOR})
  gtest_discover_tests(${target} ${ARGN} PROPERTIES ${TV_X11_TEST})
endfunction()

# tv_add_python_tests(NAME FILE [X11] [TIMEOUT seconds] [PYTHON interpreter]
#                     [ENV name=value...])
# Adds NAME.Class for each test class in FILE (python_test_classes.py
# finds them), each run as "python3 FILE Class", so a long file's classes
# run side by side and a new class registers itself; a file without one is
# the test NAME. PYTHON names another interpreter than the build's (Debian's
# own, for its modules).
function(tv_add_python_tests name file)
  cmake_parse_arguments(arg "X11" "TIMEOUT;PYTHON" "ENV" ${ARGN})
  if(NOT arg_PYTHON)
    set(arg_PYTHON ${Python3_EXECUTABLE})
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  execute_process(COMMAND ${Python3_EXECUTABLE} ${TV_PYTHON_TEST_CLASSES} ${file}
                  OUTPUT_VARIABLE classes COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE "\n$" "" classes "${classes}")
  string(REPLACE "\n" ";" classes "${classes}")
  if(arg_X11)
    set(runner ${TV_RUN_X11_TEST})
    set(properties ${TV_X11_TEST})
  else()
    set(runner ${TV_RUN_TEST})
    set(properties "")
  endif()
  if(arg_TIMEOUT)
    list(APPEND properties TIMEOUT ${arg_TIMEOUT})
  endif()
  set(command ${runner} ${CMAKE_COMMAND} -E env ${arg_ENV} ${arg_PYTHON} ${file})
  if(NOT classes)
    add_test(NAME ${name} COMMAND ${command})
    if(properties)
      set_tests_properties(${name} PROPERTIES ${properties})
    endif()
    return()
  endif()
  foreach(class IN LISTS classes)
    add_test(NAME ${name}.${class} COMMAND ${command} ${class})
    if(properties)
      set_tests_properties(${name}.${class} PROPERTIES ${properties})
    endif()
  endforeach()
endfunction()

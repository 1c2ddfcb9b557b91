# What every icon shows, on Linux and Windows: the viewer's start-up
# expression (icon_expression), read from where the viewer takes it, seen
# nearer than the viewer's start-up view so that it fills the square
# (icon_zoom).
set(icon_zoom 1.6)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(program_text ${PROJECT_SOURCE_DIR}/scripts/program_text.py)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/text/messages.h ${program_text})
execute_process(COMMAND ${Python3_EXECUTABLE} ${program_text} kStartupExpression
                OUTPUT_VARIABLE icon_expression RESULT_VARIABLE status ERROR_VARIABLE error)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "no start-up expression for the icon: ${error}")
endif()
string(REGEX REPLACE "\n$" "" icon_expression "${icon_expression}")

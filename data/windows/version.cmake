# The version, read from debian/changelog as the Debian package reads it:
# tv_version is the upstream part ("0.1"), tv_version_numbers the four
# numbers of a Windows version record ("0,1,0,0").
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/debian/changelog)
execute_process(COMMAND dpkg-parsechangelog -l ${PROJECT_SOURCE_DIR}/debian/changelog -S Version
                OUTPUT_VARIABLE tv_version RESULT_VARIABLE status ERROR_VARIABLE error
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0 OR tv_version STREQUAL "")
  message(FATAL_ERROR "no version in debian/changelog: ${error}")
endif()
# Without the epoch and the Debian revision.
string(REGEX REPLACE "^[0-9]+:" "" tv_version "${tv_version}")
string(REGEX REPLACE "-[^-]*$" "" tv_version "${tv_version}")

# The leading numbers only ("1.2~rc1" is 1,2,0,0), at most four.
string(REGEX MATCH "^[0-9]+(\\.[0-9]+)*" numbers "${tv_version}")
string(REPLACE "." ";" numbers "${numbers}")
list(LENGTH numbers count)
while(count LESS 4)
  list(APPEND numbers 0)
  math(EXPR count "${count} + 1")
endwhile()
list(SUBLIST numbers 0 4 numbers)
string(REPLACE ";" "," tv_version_numbers "${numbers}")

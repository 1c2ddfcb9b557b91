# The icon: the start-up surface as the picture command renders it, at the
# usual sizes of the hicolor theme, and at 512 pixels inside an SVG for the
# scalable slot (a renderer picture has no vector form).
set(icon_sizes 16 22 24 32 48 64 128 256)
set(icon_svg_size 512)
# Nearer than the viewer's start-up view, so that the surface fills the square.
set(icon_zoom 1.6)

# The start-up expression, read from where the viewer takes it.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(program_text ${PROJECT_SOURCE_DIR}/scripts/program_text.py)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/text/messages.h ${program_text})
execute_process(COMMAND ${Python3_EXECUTABLE} ${program_text} kStartupExpression
                OUTPUT_VARIABLE startup RESULT_VARIABLE status ERROR_VARIABLE error)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "no start-up expression for the icon: ${error}")
endif()
string(REGEX REPLACE "\n$" "" startup "${startup}")

set(icon_dir ${CMAKE_CURRENT_BINARY_DIR}/icons)
set(icon_files ${icon_dir}/scalable/tessellavoraquinth.svg)
foreach(size ${icon_sizes})
  list(APPEND icon_files ${icon_dir}/${size}x${size}/tessellavoraquinth.png)
  install(FILES ${icon_dir}/${size}x${size}/tessellavoraquinth.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${icon_dir}/scalable/tessellavoraquinth.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

string(REPLACE ";" "," size_list "${icon_sizes}")
add_custom_command(OUTPUT ${icon_files}
  COMMAND ${CMAKE_COMMAND} -DSNAP=$<TARGET_FILE:tessellavoraquinth-snap>
          -DEXPRESSION=${startup} -DZOOM=${icon_zoom} -DSIZES=${size_list} -DSVG_SIZE=${icon_svg_size}
          -DDIR=${icon_dir} -P ${CMAKE_CURRENT_SOURCE_DIR}/render_icons.cmake
  DEPENDS tessellavoraquinth-snap ${CMAKE_CURRENT_SOURCE_DIR}/render_icons.cmake
  COMMENT "Rendering the icon from the start-up surface"
  VERBATIM)
add_custom_target(icons ALL DEPENDS ${icon_files})

# The icon: the start-up surface as the picture command renders it, at the
# usual sizes of the hicolor theme, and at 512 pixels inside an SVG for the
# scalable slot (a renderer picture has no vector form).
set(icon_sizes 16 22 24 32 48 64 128 256)
set(icon_svg_size 512)

include(${PROJECT_SOURCE_DIR}/data/icon_view.cmake)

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
          -DEXPRESSION=${icon_expression} -DZOOM=${icon_zoom} -DSIZES=${size_list} -DSVG_SIZE=${icon_svg_size}
          -DDIR=${icon_dir} -P ${CMAKE_CURRENT_SOURCE_DIR}/render_icons.cmake
  DEPENDS tessellavoraquinth-snap ${CMAKE_CURRENT_SOURCE_DIR}/render_icons.cmake
  COMMENT "Rendering the icon from the start-up surface"
  VERBATIM)
add_custom_target(icons ALL DEPENDS ${icon_files})

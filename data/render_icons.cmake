# cmake -DSNAP=program -DEXPRESSION=text -DZOOM=z -DSIZES=16,22,... -DSVG_SIZE=n -DDIR=out
#       -P render_icons.cmake
# Renders DIR/NxN/tessellavoraquinth.png for each size and
# DIR/scalable/tessellavoraquinth.svg around a picture of SVG_SIZE pixels.
# The picture command's console lines are only shown when it fails.
function(render size out)
  get_filename_component(dir ${out} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  execute_process(COMMAND ${SNAP} -s ${size}x${size} --zoom ${ZOOM} -- ${EXPRESSION} ${out}
                  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${SNAP} -s ${size}x${size} failed (${status}):\n${said}")
  endif()
endfunction()

string(REPLACE "," ";" sizes "${SIZES}")
foreach(size ${sizes})
  render(${size} ${DIR}/${size}x${size}/tessellavoraquinth.png)
endforeach()

set(picture ${DIR}/scalable/picture.png)
render(${SVG_SIZE} ${picture})
execute_process(COMMAND base64 -w 0 ${picture} RESULT_VARIABLE status OUTPUT_VARIABLE data)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "base64 ${picture} failed")
endif()
file(REMOVE ${picture})
file(WRITE ${DIR}/scalable/tessellavoraquinth.svg
  "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"\n"
  "     width=\"${SVG_SIZE}\" height=\"${SVG_SIZE}\" viewBox=\"0 0 ${SVG_SIZE} ${SVG_SIZE}\">\n"
  "  <image width=\"${SVG_SIZE}\" height=\"${SVG_SIZE}\"\n"
  "         xlink:href=\"data:image/png;base64,${data}\"/>\n"
  "</svg>\n")

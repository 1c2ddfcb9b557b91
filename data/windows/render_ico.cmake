# cmake -DSNAP=program [-DEMULATOR=runner] -DEXPRESSION=text -DZOOM=z
#       -DSIZES=16,24,... -DDIR=work -DICO=out.ico -P render_ico.cmake
# Renders the surface at each size with the picture command and joins the
# pictures into one .ico. The picture command's console lines are only
# shown when it fails.
string(REPLACE "," ";" runner "${EMULATOR}")
# Under Wine the picture command needs an X display for its GL context;
# without one it gets a private Xvfb.
if(runner AND "$ENV{DISPLAY}" STREQUAL "")
  list(PREPEND runner xvfb-run -a -s "-screen 0 640x480x24 -nolisten tcp")
endif()

file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
string(REPLACE "," ";" sizes "${SIZES}")
set(pictures)
foreach(size ${sizes})
  set(out ${DIR}/${size}.png)
  execute_process(COMMAND ${runner} ${SNAP} -s ${size}x${size} --zoom ${ZOOM} -- ${EXPRESSION} ${out}
                  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT status EQUAL 0 OR NOT EXISTS ${out})
    message(FATAL_ERROR "${SNAP} -s ${size}x${size} failed (${status}):\n${said}")
  endif()
  list(APPEND pictures ${out})
endforeach()

# ImageMagick by its full path: a convert earlier on PATH may be another
# program. It keeps the 256-pixel picture PNG-compressed, as Windows reads it.
execute_process(COMMAND /usr/bin/convert ${pictures} ICO:${ICO}.new
                RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "/usr/bin/convert failed (${status}):\n${said}")
endif()
file(RENAME ${ICO}.new ${ICO})

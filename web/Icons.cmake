# SPDX-License-Identifier: MIT
# The web app's icons from the program's SVG icon (cmake -DICON=... -DOUT=...
# -P this file): PNGs of 192 and 512 pixels, and a "maskable" one, whose
# picture keeps to the middle so that a launcher may cut any shape around
# it, on the tile's own colour.
file(READ ${ICON} svg)
string(REGEX REPLACE "<\\?xml[^>]*>" "" svg "${svg}")
string(REGEX REPLACE "<!--[^>]*-->" "" svg "${svg}")
string(REGEX MATCH "fill=\"(#[0-9a-fA-F]+)\"" tile "${svg}")
set(tile ${CMAKE_MATCH_1})
string(REGEX REPLACE "<svg [^>]*>" "<svg x=\"12\" y=\"12\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">" inner "${svg}")
file(WRITE ${OUT}/icon-maskable.svg
  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"56\" height=\"56\" viewBox=\"0 0 56 56\">"
  "<rect width=\"56\" height=\"56\" fill=\"${tile}\"/>${inner}</svg>\n")
foreach(size 192 512)
  execute_process(COMMAND rsvg-convert -w ${size} -h ${size} -o ${OUT}/icon-${size}.png ${ICON} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
execute_process(COMMAND rsvg-convert -w 512 -h 512 -o ${OUT}/icon-maskable.png ${OUT}/icon-maskable.svg
                COMMAND_ERROR_IS_FATAL ANY)

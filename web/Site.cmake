# SPDX-License-Identifier: MIT
# Writes the site (cmake -DSITE=... -DSOURCE=... -DWASM_MODULE=... -DINTERFACE=... -DINFO_TEXT=...
# -DTITLE=... -DBOX_TITLE=... -DSHORT_NAME=... -DICON_SVG=... -DICON_FOLDER=... -P this file): every file the
# page runs is named after its content (app.<digest>.js, steuer.<digest>.js,
# steuer.<digest>.wasm, style.<digest>.css), so that a page and its files always belong to
# one build, whatever a cache holds; index.html names them with their
# integrity digests, and the service worker (sw.js) holds the digest of
# every file it keeps, and a cache name that changes with any of them.

# Base64 of the bytes that `hex` spells, as Subresource Integrity wants.
function(base64_of_hex hex out)
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  string(LENGTH "${hex}" length)
  set(text "")
  set(i 0)
  while(i LESS length)
    string(SUBSTRING "${hex}" ${i} 6 group)
    string(LENGTH "${group}" groupLength)
    string(APPEND group "000000")
    string(SUBSTRING "${group}" 0 6 group)
    math(EXPR value "0x${group}")
    foreach(shift 18 12 6 0)
      math(EXPR index "(${value} >> ${shift}) & 63")
      string(SUBSTRING "${alphabet}" ${index} 1 char)
      string(APPEND text "${char}")
    endforeach()
    math(EXPR i "${i} + 6")
  endwhile()
  # The last group's missing bytes are padding.
  math(EXPR missing "(6 - ${length} % 6) % 6 / 2")
  if(missing GREATER 0)
    string(LENGTH "${text}" textLength)
    math(EXPR keep "${textLength} - ${missing}")
    string(SUBSTRING "${text}" 0 ${keep} text)
    foreach(pad RANGE 1 ${missing})
      string(APPEND text "=")
    endforeach()
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Text without comments and indentation: what a visit need not fetch.
function(strip_text file comment)
  file(READ ${file} text)
  string(REGEX REPLACE "${comment}" "" text "${text}")
  string(REGEX REPLACE "\n[ \t\n]*" "\n" text "${text}")
  file(WRITE ${file} "${text}")
endfunction()

# The script shortened by terser (Minify.js); --module for an ES module.
function(minify_script input output)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs node ${CMAKE_CURRENT_LIST_DIR}/Minify.js
                          ${input} ${output} ${ARGN} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

set(digests "")
set(SITE_FILES "")
# Records a file of the site for the worker: its address and integrity.
function(keep_offline address file)
  file(SHA256 ${file} hex)
  base64_of_hex(${hex} integrity)
  set(integrity "sha256-${integrity}" PARENT_SCOPE)
  set(digests "${digests}${hex}" PARENT_SCOPE)
  set(SITE_FILES "${SITE_FILES}  ['${address}', 'sha256-${integrity}'],\n" PARENT_SCOPE)
endfunction()

# Puts `file` into the site under its stem and the start of its digest.
function(place_by_content file stem extension out)
  file(SHA256 ${file} hex)
  string(SUBSTRING ${hex} 0 12 short)
  set(name "${stem}.${short}.${extension}")
  file(COPY_FILE ${file} ${SITE}/${name})
  set(${out} ${name} PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
set(work ${SITE}.parts)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})

# The calculations: the npm package's interface (INTERFACE, index.js) and
# its module's loader in one ES module, steuer.<digest>.js, that loads the
# binary beside it.
place_by_content(${WASM_MODULE}/steuer-wasm.wasm steuer wasm WASM)
keep_offline(./${WASM} ${SITE}/${WASM})
file(READ ${WASM_MODULE}/steuer-wasm.js loader)
file(READ ${INTERFACE} interface)
set(import "import createSteuer from './steuer-wasm.js';\n")
set(export "export default createSteuer;")
foreach(piece "\"steuer-wasm.wasm\"" "${export}")
  string(FIND "${loader}" "${piece}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the module's loader no longer holds ${piece}")
  endif()
endforeach()
string(FIND "${interface}" "${import}" at)
if(at LESS 0)
  message(FATAL_ERROR "${INTERFACE} no longer imports the loader as ${import}")
endif()
string(REPLACE "\"steuer-wasm.wasm\"" "\"${WASM}\"" loader "${loader}")
string(REPLACE "${export}" "" loader "${loader}")
string(REPLACE "${import}" "${loader}\n" interface "${interface}")
file(WRITE ${work}/steuer.full.js "${interface}")
minify_script(${work}/steuer.full.js ${work}/steuer.js --module)
place_by_content(${work}/steuer.js steuer js STEUER)
keep_offline(./${STEUER} ${SITE}/${STEUER})
set(STEUER_INTEGRITY ${integrity})

# One script: the list worker's part, the page's rules and the page's part,
# each of which runs only where it belongs, told the calculations' name.
file(READ ${SOURCE}/list-worker.js worker)
file(READ ${SOURCE}/page-logic.js logic)
file(READ ${SOURCE}/app.js page)
set(script "${worker}\n${logic}\n${page}")
string(FIND "${script}" "'./steuer.js'" at)
if(at LESS 0)
  message(FATAL_ERROR "the page no longer names './steuer.js'")
endif()
string(REPLACE "'./steuer.js'" "'./${STEUER}'" script "${script}")
file(WRITE ${work}/app.full.js "${script}")
minify_script(${work}/app.full.js ${work}/app.js)
place_by_content(${work}/app.js app js APP)
keep_offline(./${APP} ${SITE}/${APP})
set(APP_INTEGRITY ${integrity})

# The Info box's text comes as C writes it, its lines apart by \n: in the
# page they are kept apart by character references, which the stripping of
# the page below leaves as they are.
string(REPLACE "\\n" "&#10;" INFO_TEXT "${INFO_TEXT}")

file(COPY_FILE ${SOURCE}/style.css ${work}/style.css)
strip_text(${work}/style.css "/\\*([^*]|\\*+[^*/])*\\*+/")
# Nor blanks beside the punctuation of rules (none of ours stands in a
# string or a selector's descendant step).
file(READ ${work}/style.css css)
string(REGEX REPLACE "[ \n]*([{}:;,>])[ \n]*" "\\1" css "${css}")
file(WRITE ${work}/style.css "${css}")
place_by_content(${work}/style.css style css STYLE)
keep_offline(./${STYLE} ${SITE}/${STYLE})
set(STYLE_INTEGRITY ${integrity})

# The PNG icons are for installing only, which fetches them then: a visit
# does not.
file(GLOB icons ${ICON_FOLDER}/icon-*.png)
foreach(icon ${icons})
  get_filename_component(name ${icon} NAME)
  file(COPY_FILE ${icon} ${SITE}/${name})
endforeach()
file(COPY_FILE ${ICON_SVG} ${SITE}/icon.svg)
keep_offline(./icon.svg ${SITE}/icon.svg)

configure_file(${SOURCE}/manifest.webmanifest.in ${SITE}/manifest.webmanifest @ONLY)
keep_offline(./manifest.webmanifest ${SITE}/manifest.webmanifest)
configure_file(${SOURCE}/index.html.in ${SITE}/index.html @ONLY)
strip_text(${SITE}/index.html "<!--([^-]|-[^-])*-->")
keep_offline(./ ${SITE}/index.html)

string(SHA256 SITE_DIGEST "${digests}")
string(SUBSTRING ${SITE_DIGEST} 0 16 SITE_DIGEST)
configure_file(${SOURCE}/sw.js.in ${work}/sw.js @ONLY)
minify_script(${work}/sw.js ${SITE}/sw.js)
file(REMOVE_RECURSE ${work})

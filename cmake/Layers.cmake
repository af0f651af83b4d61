# SPDX-License-Identifier: MIT
# Each library folder is reached as "<folder>/<header>" through an include
# folder of its own, which only the targets linking the library see. A
# layer that includes a library it does not link (winlib including calc/,
# say) therefore fails to build.
function(steuer_public_headers target)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${PROJECT_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()

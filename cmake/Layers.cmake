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
  # moc names a header by its path from the build folder unless told the
  # include path; the folder would then end up in the program, and builds
  # in two folders would differ.
  set_target_properties(${target} PROPERTIES AUTOMOC_PATH_PREFIX OFF)
  set_property(TARGET ${target} APPEND PROPERTY AUTOMOC_MOC_OPTIONS -p ${folder})
endfunction()

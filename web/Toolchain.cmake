# SPDX-License-Identifier: MIT
# What every source of the WebAssembly build needs from Debian's emscripten:
# its libc++ lacks std::bit_cast, and the calculations report failures as
# exceptions, which it catches only when asked to.
add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/web/compat/BitCast.h" -fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# The linker optimises its JavaScript with Debian's node-acorn, which a node
# from elsewhere (NodeSource's, say) does not look for in Debian's folder.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
# Optimised across the calculations' files as one: about a sixth faster.
add_compile_options(-flto)
add_link_options(-flto)
# Copies as one instruction (memory.copy) instead of a loop in the module:
# lists about 7 % faster. Every browser with the exception handling above
# has it.
add_compile_options(-mbulk-memory)
add_link_options(-mbulk-memory)

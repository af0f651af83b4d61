# SPDX-License-Identifier: MIT
# The processor the programs are built for, as one of x86_64, x86, arm64,
# armhf, wasm32 or other (STEUER_PROCESSOR), and as Debian names its
# architecture (STEUER_DEB_ARCH; none for WebAssembly).
if(EMSCRIPTEN)
  # Emscripten's toolchain calls its target x86, which it is not.
  set(STEUER_PROCESSOR wasm32)
  set(STEUER_DEB_ARCH "")
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  set(STEUER_PROCESSOR x86_64)
  set(STEUER_DEB_ARCH amd64)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^i[3-6]86$")
  set(STEUER_PROCESSOR x86)
  set(STEUER_DEB_ARCH i386)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
  set(STEUER_PROCESSOR arm64)
  set(STEUER_DEB_ARCH arm64)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^arm")
  set(STEUER_PROCESSOR armhf)
  set(STEUER_DEB_ARCH armhf)
else()
  set(STEUER_PROCESSOR other)
  execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE STEUER_DEB_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
# The x87 unit is there on both x86 processors.
if(STEUER_PROCESSOR MATCHES "^x86")
  set(STEUER_HAS_X87 ON)
else()
  set(STEUER_HAS_X87 OFF)
endif()

# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's clang for WebAssembly: wasm32-wasi with wasi-libc and libc++.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# Checking the compiler links a plain program, which a library-only module
# (no main) is not.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers (the posix
# thread model, which std::thread and std::mutex need):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DZ62_CORE_ONLY=ON
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(Z62_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${Z62_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${Z62_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${Z62_MINGW_PREFIX}-windres)

# Headers and libraries come from the MinGW tree (and the prefix the check
# script installs GoogleTest into); the build's own programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${Z62_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# GCC 12's std::string at -O3 sets off -Wrestrict where nothing overlaps (GCC bug 105329).
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")

# Programs that run on a Windows without the MinGW runtime DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Programs built here run under Wine (test discovery, ctest).
find_program(Z62_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(Z62_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${Z62_WINE})
endif()

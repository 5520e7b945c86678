# Cross-building the Windows programs on Debian with MinGW-w64. The "posix"
# compilers give std::thread, which the exports use; everything the programs
# need from the compiler's run-time is linked in, so they run without DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# Release programs leave their symbols behind: they are what users download.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")

# Tests and test discovery run the programs under Wine.
find_program(KELMORA_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(KELMORA_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KELMORA_WINE})
endif()

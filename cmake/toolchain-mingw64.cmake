# Cross-builds for 64-bit Windows with mingw-w64 (posix threads); every program is one static .exe.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(HAKOBINGER_MINGW_PREFIX x86_64-w64-mingw32)
# The posix variants: std::thread, std::mutex and friends need them.
set(CMAKE_C_COMPILER ${HAKOBINGER_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HAKOBINGER_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${HAKOBINGER_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${HAKOBINGER_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No libstdc++, libgcc or winpthread DLL beside the program: only the system's own DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Programs built here run under Wine on this machine (ctest, benchmarks), through the script that
# tries again only when Wine did not start the program.
find_program(HAKOBINGER_WINE wine)
if(HAKOBINGER_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-start.sh)
endif()

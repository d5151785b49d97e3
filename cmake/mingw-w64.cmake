# Cross-build for 64-bit Windows with Debian's mingw-w64 (posix thread model, which Qt needs).
# KNUEXELN_MINGW_PREFIX (cache variable or environment) names the prefix of our own cross-built
# libraries (Qt, curl, libssh2); scripts/windows-abhaengigkeiten.sh makes it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(knuexeln_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${knuexeln_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${knuexeln_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${knuexeln_mingw}-windres)

if(NOT KNUEXELN_MINGW_PREFIX AND DEFINED ENV{KNUEXELN_MINGW_PREFIX})
    set(KNUEXELN_MINGW_PREFIX "$ENV{KNUEXELN_MINGW_PREFIX}")
endif()
# try_compile projects read this file again and need the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KNUEXELN_MINGW_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${knuexeln_mingw} ${KNUEXELN_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

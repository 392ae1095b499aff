# CMake toolchain file for building 64-bit Windows programs on Linux with
# Debian's MinGW-w64 compilers (package g++-mingw-w64-x86-64-posix). The posix
# flavour is used because Qt needs std::thread and friends.
#
# Used for the Windows builds of Qt, libjpeg-turbo and GoogleTest made by
# scripts/windows-deps.sh, and for Velkoran itself (scripts/windows.sh).
#
# Libraries are looked for only in the MinGW sysroot and in the folders given
# in CMAKE_PREFIX_PATH (the cached Windows builds), never among the Linux
# host's own libraries. Host programs (moc, uic, rcc) come from the Linux Qt
# named by QT_HOST_PATH.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(VELKORAN_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VELKORAN_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELKORAN_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VELKORAN_MINGW_TRIPLET}-windres)

# The MinGW sysroot, plus every prefix of CMAKE_PREFIX_PATH: a prefix that
# lies inside a root path is searched as it is instead of being re-rooted.
set(CMAKE_FIND_ROOT_PATH /usr/${VELKORAN_MINGW_TRIPLET})
foreach(prefix IN LISTS CMAKE_PREFIX_PATH)
  list(APPEND CMAKE_FIND_ROOT_PATH "${prefix}")
endforeach()
list(REMOVE_DUPLICATES CMAKE_FIND_ROOT_PATH)

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

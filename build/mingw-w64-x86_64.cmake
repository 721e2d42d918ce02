# Cross-compiles for 64-bit Windows with Debian's mingw-w64 toolchain.
#
# The posix-threads variant of the compiler is the one whose C++ library has std::mutex and
# std::thread. Libraries and headers come only from the mingw-w64 sysroot and from the folder of
# cross-built dependencies (BREVIMO_WINDOWS_DEPS), never from the build machine; JUCE itself is
# found through JUCE_DIR, and its native helper juceaide runs on the build machine.

set (CMAKE_SYSTEM_NAME Windows)
set (CMAKE_SYSTEM_PROCESSOR x86_64)

set (toolchainPrefix x86_64-w64-mingw32)
set (CMAKE_C_COMPILER ${toolchainPrefix}-gcc-posix)
set (CMAKE_CXX_COMPILER ${toolchainPrefix}-g++-posix)
set (CMAKE_RC_COMPILER ${toolchainPrefix}-windres)
set (CMAKE_AR ${toolchainPrefix}-gcc-ar-posix CACHE FILEPATH "")
set (CMAKE_RANLIB ${toolchainPrefix}-gcc-ranlib-posix CACHE FILEPATH "")

set (BREVIMO_WINDOWS_DEPS "${CMAKE_CURRENT_LIST_DIR}/../out/windows-deps" CACHE PATH
     "Prefix of the cross-built libraries (libpng, libjpeg)")
set (mingwSysroot /usr/${toolchainPrefix})

set (CMAKE_FIND_ROOT_PATH "${mingwSysroot}" "${BREVIMO_WINDOWS_DEPS}")
set (CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set (CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set (CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set (CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if (NOT DEFINED JUCE_DIR AND EXISTS /usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5)
    set (JUCE_DIR /usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5 CACHE PATH "")
endif()

# pkg-config answers for the target: the cross-built dependencies and the sysroot's zlib.
set (ENV{PKG_CONFIG_LIBDIR} "${BREVIMO_WINDOWS_DEPS}/lib/pkgconfig:${mingwSysroot}/lib/pkgconfig")
set (ENV{PKG_CONFIG_PATH} "")

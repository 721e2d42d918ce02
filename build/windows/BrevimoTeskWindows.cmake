# Settings for the 64-bit Windows module and our host for Windows, cross-built with mingw-w64.

# Everything links statically, the C++ runtime and winpthread included, so that the module and the
# host need no DLL beyond Windows' own. Static archives are preferred over import libraries for the
# same reason.
set (CMAKE_FIND_LIBRARY_SUFFIXES .a)
add_link_options (-static)

# Debian's JUCE uses system libraries in place of its bundled copies. For Windows they are the
# mingw-w64 zlib and the libpng and libjpeg that build-windows.sh cross-builds from Debian's sources.
# Debian has no cross-built FLAC or Ogg Vorbis, so the framework's readers for those are off.
pkg_check_modules (BREVIMO_SYSTEM_CODECS REQUIRED IMPORTED_TARGET libpng libjpeg zlib)
list (APPEND BREVIMO_JUCE_DEFINITIONS JUCE_USE_FLAC=0 JUCE_USE_OGGVORBIS=0)

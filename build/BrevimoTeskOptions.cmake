# Build options and the compile settings shared by every target of the project.

option (BREVIMO_BUILD_TESTS "Build our VST3 host, the tests and the benchmarks" ON)
option (BREVIMO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option (BREVIMO_FUZZ "Build the state-block fuzzer (clang, with BREVIMO_SANITIZE)" OFF)

set (CMAKE_CXX_STANDARD 17)
set (CMAKE_CXX_STANDARD_REQUIRED ON)
set (CMAKE_CXX_EXTENSIONS OFF)

if (NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set (CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()

if (BREVIMO_SANITIZE)
    add_compile_options (-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options (-fsanitize=address,undefined)
endif()

# Debian's JUCE builds its audio formats on the system's codec libraries instead of bundled copies,
# so whatever links juce_audio_formats links these too.
find_package (PkgConfig REQUIRED)

if (NOT WIN32)
    pkg_check_modules (BREVIMO_SYSTEM_CODECS REQUIRED IMPORTED_TARGET flac vorbisenc vorbisfile vorbis ogg)
endif()

# The maker's web site: the vendor address of the factory and the About link.
set (BREVIMO_WEBSITE "https://www.korvelaudio.example")

# Framework settings for every JUCE target of ours. The GPL build of JUCE needs no splash screen.
set (BREVIMO_JUCE_DEFINITIONS
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_USE_CURL=0
    JUCE_WEB_BROWSER=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1)

# The 64-bit Windows module (cross-built with build/mingw-w64-x86_64.cmake) links other libraries.
if (WIN32)
    include ("${CMAKE_CURRENT_LIST_DIR}/windows/BrevimoTeskWindows.cmake")
endif()

# The framework's module sources: the files at the top of each module's folder, which the module
# targets, juce_add_plugin and juce_add_console_app add to the targets that use them.
file (GLOB BREVIMO_FRAMEWORK_SOURCES "${JUCE_MODULES_DIR}/*/*.c" "${JUCE_MODULES_DIR}/*/*.cpp")

# Our own sources are held to JUCE's recommended warnings without exception. The framework's code is
# not ours to fix: its module sources build without warnings (a setting of the target's directory,
# so it covers every target made there, the VST3 wrapper beside the shared code too), and its
# headers count as system headers in our files.
function (brevimo_add_sources target)
    target_sources (${target} PRIVATE ${ARGN})
    set_source_files_properties (${ARGN} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS "-Werror")
    set_source_files_properties (${BREVIMO_FRAMEWORK_SOURCES} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS "-w")
    target_include_directories (${target} SYSTEM PRIVATE "${JUCE_MODULES_DIR}")
endfunction()

# Links a test or benchmark program to the shared-code library and gives it the same view of the
# framework's headers and settings that the library was compiled with.
function (brevimo_link_shared_code target)
    target_link_libraries (${target} PRIVATE BrevimoTesk)
    target_include_directories (${target} PRIVATE $<TARGET_PROPERTY:BrevimoTesk,INCLUDE_DIRECTORIES>)
    target_compile_definitions (${target} PRIVATE $<TARGET_PROPERTY:BrevimoTesk,COMPILE_DEFINITIONS>)
endfunction()

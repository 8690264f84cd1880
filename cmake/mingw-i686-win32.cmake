# Cross toolchain of the shipped binaries: the same mingw-w64 i686 compilers with the win32 thread model,
# whose runtime calls only what Windows 95 and NT 4.0 have (the posix model's thread library imports
# GetTickCount64, AddVectoredExceptionHandler and other functions of later Windows).
include(${CMAKE_CURRENT_LIST_DIR}/mingw-i686.cmake)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-win32)

# The shipped binaries are built for size: nothing in them throws or asks for a type at run time, so
# neither exception tables nor RTTI are made, every function and datum gets a section of its own so that
# the linker drops what nothing reaches, and the EXEs lose their relocations (Windows 95 and NT 4.0 load
# an EXE at its preferred base; the DLL keeps them). Each link leaves its map in maps/ of this build
# (tools/map-summary.py sums it by library).
set(_cvn_size_flags "-ffunction-sections -fdata-sections -fno-asynchronous-unwind-tables -fno-ident")
set(CMAKE_C_FLAGS_INIT "${_cvn_size_flags}")
set(CMAKE_CXX_FLAGS_INIT "${_cvn_size_flags} -fno-exceptions -fno-rtti -fno-threadsafe-statics")
foreach(_lang C CXX)
    set(CMAKE_${_lang}_FLAGS_RELEASE_INIT "-Os -DNDEBUG")
    set(CMAKE_${_lang}_FLAGS_MINSIZEREL_INIT "-Os -DNDEBUG")
endforeach()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/maps)
set(_cvn_map "-Wl,-Map=${CMAKE_BINARY_DIR}/maps/")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,--gc-sections -Wl,--disable-dynamicbase -Wl,--disable-reloc-section ${_cvn_map}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-Wl,--gc-sections ${_cvn_map}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-Wl,--gc-sections ${_cvn_map}")

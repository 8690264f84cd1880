# Cross toolchain of the shipped binaries: the same mingw-w64 i686 compilers with the win32 thread model,
# whose runtime calls only what Windows 95 and NT 4.0 have (the posix model's thread library imports
# GetTickCount64, AddVectoredExceptionHandler and other functions of later Windows).
include(${CMAKE_CURRENT_LIST_DIR}/mingw-i686.cmake)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-win32)

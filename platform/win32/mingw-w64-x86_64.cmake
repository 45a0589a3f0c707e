# mingw-w64-x86_64.cmake -- CMake toolchain for the Windows build of the
# module: 64-bit Windows, mingw-w64's compilers of the posix thread model
# (the win32 model lacks std::thread and std::mutex), and wine64 to run
# the built test programs on this machine.
#
#   cmake -S . -B build/windows -G Ninja \
#         -DCMAKE_TOOLCHAIN_FILE=platform/win32/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(HV_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${HV_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HV_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${HV_MINGW_TRIPLE}-windres)
set(CMAKE_DLLTOOL ${HV_MINGW_TRIPLE}-dlltool)
set(CMAKE_OBJDUMP ${HV_MINGW_TRIPLE}-objdump)

# Headers and libraries come from the cross environment only; programs
# (Python, the generators) from this machine.
set(CMAKE_FIND_ROOT_PATH /usr/${HV_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs run under Wine (CTest and add_test prefix them with it).
find_program(HV_WINE64 NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(HV_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${HV_WINE64})
endif()

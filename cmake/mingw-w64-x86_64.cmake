# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (the posix thread
# model, which std::thread and Qt need). Used for Qt itself and for the
# program; for the program, QUILLENDAR_QT_PREFIX names the Qt built for
# Windows (scripts/windows passes it) and the host's Qt of the same version
# provides moc, rcc and uic.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DQUILLENDAR_QT_PREFIX=...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUILLENDAR_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUILLENDAR_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUILLENDAR_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${QUILLENDAR_MINGW}-windres)
set(CMAKE_AR ${QUILLENDAR_MINGW}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${QUILLENDAR_MINGW}-ranlib CACHE FILEPATH "")

# Libraries and headers come from the MinGW tree and the Windows Qt, never
# from the host; programs (the host's Qt tools) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${QUILLENDAR_MINGW})
if(QUILLENDAR_QT_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${QUILLENDAR_QT_PREFIX})
  list(APPEND CMAKE_PREFIX_PATH ${QUILLENDAR_QT_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUILLENDAR_QT_PREFIX)

# The host's Qt tools, of the same version as the Windows Qt.
if(NOT QT_HOST_PATH)
  set(QT_HOST_PATH /usr CACHE PATH "Prefix of the host's Qt")
endif()
if(NOT QT_HOST_PATH_CMAKE_DIR)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "CMake folder of the host's Qt")
endif()


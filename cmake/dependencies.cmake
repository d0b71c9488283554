# Everything comes from Debian's packages; tools/deps.sh installs them.
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
# Only SDL2_mixer's headers are built against: the library is loaded when the sound opens
# (engine/sdl/mixer_library.h).
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED CONFIG)
find_package(ZLIB REQUIRED)
if(EMSCRIPTEN)
  # The browser build links everything statically from what tools/web_deps.sh built; a static
  # install names its targets -static only.
  add_library(SDL2_ttf::SDL2_ttf ALIAS SDL2_ttf::SDL2_ttf-static)
  add_library(SDL2_mixer::SDL2_mixer ALIAS SDL2_mixer::SDL2_mixer-static)
  find_library(TESSARO_NETTLE_STATIC libnettle.a REQUIRED)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)
endif()

# SQLite and Nettle are linked in statically where Debian ships the archives: fewer shared objects
# for the dynamic linker to load and bind makes the game start measurably sooner
# (docs/performance.md). A distribution links its shared libraries instead (TESSARO_SYSTEM_LIBS),
# so that a fix to one of them reaches the game without rebuilding it.
# TESSARO_LINKED_IN names what is linked into the program rather than loaded (the package test
# checks the program against it).
find_library(TESSARO_SQLITE_STATIC libsqlite3.a)
find_library(TESSARO_NETTLE_STATIC libnettle.a)
set(TESSARO_LINKED_IN "")
if(TESSARO_SQLITE_STATIC AND NOT TESSARO_SYSTEM_LIBS)
  set(TESSARO_SQLITE ${TESSARO_SQLITE_STATIC} ${CMAKE_DL_LIBS} Threads::Threads m)
  list(APPEND TESSARO_LINKED_IN sqlite3)
else()
  set(TESSARO_SQLITE SQLite::SQLite3)
endif()
if(TESSARO_NETTLE_STATIC AND NOT TESSARO_SYSTEM_LIBS)
  set(TESSARO_NETTLE ${TESSARO_NETTLE_STATIC})
  list(APPEND TESSARO_LINKED_IN nettle)
else()
  set(TESSARO_NETTLE PkgConfig::NETTLE)
endif()
# The C++ runtime too, but not under the sanitizers, whose own runtime wants the shared one.
if(NOT TESSARO_SANITIZE AND NOT TESSARO_SYSTEM_LIBS)
  list(APPEND TESSARO_LINKED_IN stdc++)
endif()
set(THREADS_PREFER_PTHREAD_FLAG ON)
find_package(Threads REQUIRED)

find_file(TESSARO_FONT_REGULAR DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_file(TESSARO_FONT_BOLD DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_file(TESSARO_FONT_LICENSE copyright PATHS /usr/share/doc/fonts-dejavu-core REQUIRED NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)

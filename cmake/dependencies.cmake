# Everything comes from Debian's packages; tools/deps.sh installs them.
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
# Only SDL2_mixer's headers are built against: the library is loaded when the sound opens
# (engine/sdl/mixer_library.h).
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED CONFIG)
find_package(PkgConfig REQUIRED)
pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)
find_package(ZLIB REQUIRED)

# SQLite and Nettle are linked in statically where Debian ships the archives: fewer shared objects
# for the dynamic linker to load and bind makes the game start measurably sooner.
find_library(TESSARO_SQLITE_STATIC libsqlite3.a)
find_library(TESSARO_NETTLE_STATIC libnettle.a)
if(TESSARO_SQLITE_STATIC)
  set(TESSARO_SQLITE ${TESSARO_SQLITE_STATIC} ${CMAKE_DL_LIBS} Threads::Threads m)
else()
  set(TESSARO_SQLITE SQLite::SQLite3)
endif()
if(TESSARO_NETTLE_STATIC)
  set(TESSARO_NETTLE ${TESSARO_NETTLE_STATIC})
else()
  set(TESSARO_NETTLE PkgConfig::NETTLE)
endif()
set(THREADS_PREFER_PTHREAD_FLAG ON)
find_package(Threads REQUIRED)

find_file(TESSARO_FONT_REGULAR DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED NO_DEFAULT_PATH)
find_file(TESSARO_FONT_BOLD DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED NO_DEFAULT_PATH)

set(TESSARO_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
    -Woverloaded-virtual -Wimplicit-fallthrough)
if(TESSARO_WERROR)
  list(APPEND TESSARO_WARNINGS -Werror)
endif()

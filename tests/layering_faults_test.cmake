# Run by ctest: the layering check (CHECK, cmake/layering_test.cmake) on small trees of its own in
# WORK, with the compiler CXX. A tree laid out as cmake/layering.cmake lays out the game's passes;
# each other tree has one fault, and the check must fail on it and name it. The game's own tree
# shows only that the check passes, which a check that cannot fail would too.
cmake_minimum_required(VERSION 3.25)

# Two libraries, `upper` using `lower`: their sources, each one's include folder and what the
# layering test is given for it.
function(write_tree root)
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/source/lower/lower.h "#pragma once\n")
  file(WRITE ${root}/source/lower/lower.cpp "#include \"lower/lower.h\"\n\n#include <vector>\n")
  file(WRITE ${root}/source/lower/core/scan.h "#pragma once\n")
  file(WRITE ${root}/source/lower/core/scan.cpp "#include \"lower/core/scan.h\"\n")
  file(WRITE ${root}/source/upper/part.h "#pragma once\n")
  file(WRITE ${root}/source/upper/upper.h "#pragma once\n\n#include \"lower/lower.h\"\n")
  file(WRITE ${root}/source/upper/upper.cpp
       "#include \"upper/upper.h\"\n\n#include \"upper/part.h\"  // spelled; from the top\n")
  foreach(header lower/lower.h upper/part.h upper/upper.h)
    string(REGEX REPLACE "/.*" "" library ${header})
    configure_file(${root}/source/${header} ${root}/include/${library}/${header} COPYONLY)
  endforeach()
  set(layering ${root}/layering)
  file(WRITE ${layering}/lower/include_path.rsp "\"-I${root}/include/lower\"\n")
  file(WRITE ${layering}/lower/sees.cpp
       "#if !__has_include(\"lower/lower.h\")\n#error \"lower does not see lower/lower.h\"\n#endif\n"
       "#if __has_include(\"upper/upper.h\")\n#error \"lower sees upper/upper.h\"\n#endif\n")
  file(WRITE ${layering}/lower/includes_upper.cpp "#include \"upper/upper.h\"\n")
  file(WRITE ${layering}/upper/include_path.rsp
       "\"-I${root}/include/upper\"\n\"-I${root}/include/lower\"\n")
  file(WRITE ${layering}/upper/sees.cpp
       "#if !__has_include(\"lower/lower.h\")\n#error \"upper does not see lower/lower.h\"\n#endif\n")
endfunction()

# Runs the check on the tree `name`, which `file` holds `text` in (@ROOT@ standing for the tree's
# folder), after the tree above is written: with no SAYS it must pass, otherwise fail and say each
# of the SAYS texts.
function(check name)
  cmake_parse_arguments(PARSE_ARGV 1 CASE "" "FILE;TEXT" "SAYS")
  set(root ${WORK}/${name})
  write_tree(${root})
  if(CASE_FILE)
    string(REPLACE "@ROOT@" "${root}" text "${CASE_TEXT}")
    file(WRITE ${root}/${CASE_FILE} "${text}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DCXX=${CXX} -DDIR=${root}/layering
                          -DSOURCE=${root}/source -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(failure "")
  if(NOT CASE_SAYS AND NOT result EQUAL 0)
    set(failure "the check failed a tree without faults\n")
  elseif(CASE_SAYS AND result EQUAL 0)
    set(failure "the check passed a tree with a fault\n")
  endif()
  foreach(says IN LISTS CASE_SAYS)
    string(FIND "${output}" "${says}" at)
    if(at EQUAL -1)
      string(APPEND failure "the check did not say: ${says}\n")
    endif()
  endforeach()
  if(failure)
    set_property(GLOBAL APPEND_STRING PROPERTY FAILURES "${name}: ${failure}${output}\n")
  else()
    message(STATUS "${name}: as it should be")
  endif()
endfunction()

check(clean)
check(bare_include FILE source/upper/upper.cpp
      TEXT "#include \"upper/upper.h\"\n#include <vector>\n#include \"part.h\"\n"
      SAYS "upper/upper.cpp:3: #include \"part.h\" finds the header beside it"
           "write \"upper/part.h\"")
check(spelled_from_its_own_folder FILE source/lower/scanner.cpp
      TEXT "// The scan.\n#include \"core/scan.h\"\n"
      SAYS "lower/scanner.cpp:2: #include \"core/scan.h\" finds the header beside it"
           "write \"lower/core/scan.h\"")
check(relative_include FILE source/upper/upper.h
      TEXT "#pragma once\n\n#include \"../lower/lower.h\"\n"
      SAYS "upper/upper.h:3: #include \"../lower/lower.h\" is a relative path")
check(no_header_of_ours FILE source/lower/lower.cpp
      TEXT "#include \"lower/lower.h\"\n#include \"vector.h\"\n"
      SAYS "lower/lower.cpp:2: #include \"vector.h\" names no header from the top folder")
check(upward_include_compiles FILE layering/lower/include_path.rsp
      TEXT "\"-I@ROOT@/include/lower\"\n\"-I@ROOT@/include/upper\"\n"
      SAYS "lower compiles #include \"upper/upper.h\"")
check(own_header_unseen FILE layering/upper/include_path.rsp
      TEXT "\"-I@ROOT@/include/upper\"\n"
      SAYS "upper does not see lower/lower.h")

get_property(failures GLOBAL PROPERTY FAILURES)
if(failures)
  message(FATAL_ERROR "${failures}")
endif()

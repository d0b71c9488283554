# Folders depend downwards only, and the build enforces it.
#
# The source folder is on no include path. Each library publishes only its own headers: they are
# linked one by one into an include folder of its own in the build tree, include/<library>/,
# under the names the code uses ("playfield/grid.h"). A library sees its own folder and the
# folders of the libraries it links, so an include that points upwards or sideways is simply not
# found and fails to compile. The layers (tessaro_layer, in the top CMakeLists.txt) say what each
# library links; configuring stops when a library links anything else (which would make an upward
# include compile again), and the layering test checks, from every library's real include path,
# that it sees exactly what its layer allows and that an upward include does not compile, and that
# every quoted include names its header from the top folder, since the compiler finds a bare
# "grid.h" beside the includer whatever the include path.

set_property(GLOBAL PROPERTY TESSARO_LAYERS "")

# Declares a library of ours and the libraries it uses directly. A library may name only
# libraries declared before it, so the layers themselves can hold no circle.
function(tessaro_layer library)
  get_property(layers GLOBAL PROPERTY TESSARO_LAYERS)
  set(reach ${ARGN})
  foreach(use IN LISTS ARGN)
    if(NOT use IN_LIST layers)
      message(FATAL_ERROR "${library} may not use ${use}: only a library declared before it")
    endif()
    get_property(below GLOBAL PROPERTY TESSARO_REACH_${use})
    list(APPEND reach ${below})
  endforeach()
  list(REMOVE_DUPLICATES reach)
  set_property(GLOBAL PROPERTY TESSARO_USES_${library} ${ARGN})
  set_property(GLOBAL PROPERTY TESSARO_REACH_${library} "${reach}")
  set_property(GLOBAL APPEND PROPERTY TESSARO_LAYERS ${library})
endfunction()

# tessaro_library(<name> [SOURCES <files>...] [HEADERS <files>...])
# A static library of ours, linked to what its layer uses. Without SOURCES and HEADERS it is every
# source and header of the current folder.
function(tessaro_library name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;HEADERS")
  if(NOT ARG_SOURCES AND NOT ARG_HEADERS)
    file(GLOB_RECURSE ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    file(GLOB_RECURSE ARG_HEADERS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  get_property(layers GLOBAL PROPERTY TESSARO_LAYERS)
  if(NOT name IN_LIST layers)
    message(FATAL_ERROR "${name} has no layer: declare it with tessaro_layer()")
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  tessaro_publish_headers(${name} ${ARG_HEADERS})
  get_property(uses GLOBAL PROPERTY TESSARO_USES_${name})
  target_link_libraries(${name} PUBLIC ${uses})
  tessaro_target_defaults(${name})
endfunction()

# Publishes `headers` (files under the source folder) as the include folder of `target`.
function(tessaro_publish_headers target)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  # Built afresh, so a header that moved away is no longer found here.
  file(REMOVE_RECURSE ${root})
  foreach(header IN LISTS ARGN)
    file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR} ${header})
    get_filename_component(folder ${root}/${name} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${header} ${root}/${name} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
  set_property(TARGET ${target} PROPERTY TESSARO_HEADERS ${ARGN})
endfunction()

# Every library links only what its layer allows.
function(tessaro_check_layers)
  get_property(layers GLOBAL PROPERTY TESSARO_LAYERS)
  foreach(library IN LISTS layers)
    if(NOT TARGET ${library})
      message(FATAL_ERROR "The layer ${library} names no library")
    endif()
    get_property(reach GLOBAL PROPERTY TESSARO_REACH_${library})
    get_target_property(links ${library} LINK_LIBRARIES)
    get_target_property(interface ${library} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links interface)
      if(link IN_LIST layers AND NOT link IN_LIST reach)
        message(FATAL_ERROR "${library} links ${link}, which its layer does not allow: a circle "
                            "or a dependency upwards. Move the shared part down instead.")
      endif()
    endforeach()
  endforeach()
endfunction()

# The layering test: from each library's include path, every header of ours is visible exactly
# when the layers allow it, including one of a library it may not use fails to compile, and every
# quoted include is spelled from the top folder (a bare "grid.h" or a relative "../x.h" is found
# beside the includer, past any include path).
function(tessaro_add_layering_test)
  get_property(layers GLOBAL PROPERTY TESSARO_LAYERS)
  set(out ${CMAKE_BINARY_DIR}/layering)
  file(REMOVE_RECURSE ${out})
  foreach(library IN LISTS layers)
    get_property(reach GLOBAL PROPERTY TESSARO_REACH_${library})
    set(sees "// Generated: what ${library} may and may not see.\n")
    foreach(other IN LISTS layers)
      get_target_property(headers ${other} TESSARO_HEADERS)
      if(other STREQUAL library OR other IN_LIST reach)
        set(test "!__has_include")
        set(fault "does not see")
      else()
        set(test "__has_include")
        set(fault "sees a header of ${other}, which is not below it:")
        list(GET headers 0 first)
        file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR} ${first})
        file(WRITE ${out}/${library}/includes_${other}.cpp "#include \"${name}\"\n")
      endif()
      foreach(header IN LISTS headers)
        file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR} ${header})
        string(APPEND sees "#if ${test}(\"${name}\")\n#error \"${library} ${fault} ${name}\"\n#endif\n")
      endforeach()
    endforeach()
    file(WRITE ${out}/${library}/sees.cpp "${sees}")
    # The include path the library's own sources are compiled with, one option a line.
    file(GENERATE OUTPUT ${out}/${library}/include_path.rsp
         CONTENT "\"-I$<JOIN:$<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>,\"\n\"-I>\"\n")
  endforeach()
  add_test(NAME layering
    COMMAND ${CMAKE_COMMAND} -DCXX=${CMAKE_CXX_COMPILER} -DDIR=${out} -DSOURCE=${CMAKE_SOURCE_DIR}
            -P ${CMAKE_SOURCE_DIR}/cmake/layering_test.cmake)
  # The same check on small trees with one fault each, which it must find and name.
  add_test(NAME layering_finds_faults
    COMMAND ${CMAKE_COMMAND} -DCXX=${CMAKE_CXX_COMPILER} -DWORK=${CMAKE_BINARY_DIR}/layering_faults
            -DCHECK=${CMAKE_SOURCE_DIR}/cmake/layering_test.cmake
            -P ${CMAKE_SOURCE_DIR}/tests/layering_faults_test.cmake)
endfunction()

# Every layer is one library whose sources are all the .cpp files of its
# folders, so adding a file needs no edit here. With RECURSE the folders'
# subfolders (the areas of a layer) count too. A layer with no sources yet is
# an interface target, which keeps the link graph of the layers in place.
# UNITY: the layer's files keep their file-local names distinct, so that the
# sanitizer builds, which compile the layers for the tests only, compile
# them eight files to a unit (the headers read once for the eight); the
# programs a player builds keep one unit per file, as their hot loops were
# measured.
function(kestrin_library name)
  cmake_parse_arguments(ARG "RECURSE;UNITY" "" "DIRS;DEPS" ${ARGN})
  set(srcs "")
  foreach(dir IN LISTS ARG_DIRS)
    if(ARG_RECURSE)
      file(GLOB_RECURSE dir_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    else()
      file(GLOB dir_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    endif()
    list(APPEND srcs ${dir_srcs})
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    if(ARG_UNITY AND KESTRIN_SANITIZE)
      set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

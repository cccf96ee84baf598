# header_check: compiles every public header on its own, twice in one file, so
# that a header missing one of its includes, or without #pragma once, breaks
# the build. Public are the layer's headers (included as "win32/...") and the
# system's (included from the tree's root).
function(tarnel_header_check)
  set(root ${PROJECT_SOURCE_DIR})
  file(GLOB_RECURSE layer_headers CONFIGURE_DEPENDS RELATIVE ${root}/platform/include
       ${root}/platform/include/*.h)
  file(GLOB_RECURSE system_headers CONFIGURE_DEPENDS RELATIVE ${root}
       ${root}/Common/*.h ${root}/framework/*.h ${root}/gui/*.h ${root}/game/*.h)
  set(sources)
  foreach(header ${layer_headers} ${system_headers})
    string(REGEX REPLACE "\\.h$" ".cpp" source ${CMAKE_BINARY_DIR}/header_check/${header})
    set(text "#include \"${header}\"\n#include \"${header}\"\n")
    # Written only when it changes, so that a new configure rebuilds nothing.
    if(EXISTS ${source})
      file(READ ${source} old)
    else()
      set(old "")
    endif()
    if(NOT old STREQUAL text)
      file(WRITE ${source} "${text}")
    endif()
    list(APPEND sources ${source})
  endforeach()
  add_library(header_check OBJECT ${sources})
  target_link_libraries(header_check PRIVATE Framework)
endfunction()

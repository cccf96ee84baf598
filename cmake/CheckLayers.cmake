# cmake -DSOURCE_DIR=<tree> -P CheckLayers.cmake: fails, naming file and
# include, when a lower layer includes a higher one (platform < Common <
# framework and gui < game < backends), or when a file that is not SDL's own
# part of the layer (platform/sdl/) or a back-end includes SDL.
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers: SOURCE_DIR not given")
endif()

# The layer of a path relative to the tree, -1 outside the layers. Public
# layer headers are included as "win32/...".
function(layer_of path out)
  if(path MATCHES "^(platform|win32)/")
    set(${out} 0 PARENT_SCOPE)
  elseif(path MATCHES "^Common/")
    set(${out} 1 PARENT_SCOPE)
  elseif(path MATCHES "^(framework|gui)/")
    set(${out} 2 PARENT_SCOPE)
  elseif(path MATCHES "^game/")
    set(${out} 3 PARENT_SCOPE)
  elseif(path MATCHES "^backends/")
    set(${out} 4 PARENT_SCOPE)
  else()
    set(${out} -1 PARENT_SCOPE)
  endif()
endfunction()

set(layer_names platform Common framework/gui game backends)
set(faults 0)
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/platform/*.cpp
     ${SOURCE_DIR}/Common/*.h ${SOURCE_DIR}/Common/*.cpp
     ${SOURCE_DIR}/framework/*.h ${SOURCE_DIR}/framework/*.cpp
     ${SOURCE_DIR}/gui/*.h ${SOURCE_DIR}/gui/*.cpp
     ${SOURCE_DIR}/game/*.h ${SOURCE_DIR}/game/*.cpp
     ${SOURCE_DIR}/backends/*.h ${SOURCE_DIR}/backends/*.cpp)
foreach(file ${files})
  layer_of(${file} own)
  list(GET layer_names ${own} own_name)
  get_filename_component(folder ${file} DIRECTORY)
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      set(name ${CMAKE_MATCH_1})
    else()
      continue()
    endif()
    if(name MATCHES "^SDL" AND own LESS 4 AND NOT file MATCHES "^platform/sdl/")
      message("${file}: includes ${name}: SDL belongs in platform/sdl/ and the back-ends")
      math(EXPR faults "${faults} + 1")
      continue()
    endif()
    # A name relative to the including file's folder, else to the tree.
    set(target ${name})
    if(name MATCHES "^\\.\\.?/" OR EXISTS ${SOURCE_DIR}/${folder}/${name})
      get_filename_component(resolved ${SOURCE_DIR}/${folder}/${name} ABSOLUTE)
      file(RELATIVE_PATH target ${SOURCE_DIR} ${resolved})
    endif()
    layer_of(${target} included)
    if(included GREATER own)
      list(GET layer_names ${included} included_name)
      message("${file}: includes ${name}: ${own_name} must not include ${included_name}")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH files count)
if(faults GREATER 0)
  message(FATAL_ERROR "layer check: ${faults} include(s) against the layers")
endif()
message("layer check: ${count} files, includes one way only")

# The layers of src/, each a library of its own. A layer's sources reach the
# headers of src/ only through the layer's include root: a folder in the build
# tree whose src/ holds links to the headers of the folders the layer may use,
# and to no others. Including a header of a layer above then fails to build.
set(QX_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)

# The include root of layer NAME.
function(qx_layer_root_path name out)
  set(${out} ${QX_LAYER_ROOTS}/${name}/src PARENT_SCOPE)
endfunction()

# Writes the include root of layer NAME with the headers of FOLDERS. A folder
# named "x" brings the headers of src/x without those of its qt/ subfolders;
# "x/qt" brings all of src/x, its Qt side included.
function(qx_layer_root name)
  qx_layer_root_path(${name} root)
  file(REMOVE_RECURSE ${root})
  foreach(folder ${ARGN})
    set(with_qt FALSE)
    if(folder MATCHES "^(.+)/qt$")
      set(folder ${CMAKE_MATCH_1})
      set(with_qt TRUE)
    endif()
    set(source ${CMAKE_SOURCE_DIR}/src/${folder})
    # Headers, and the definition lists that headers include.
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${source} ${source}/*.h ${source}/*.def)
    if(NOT with_qt)
      list(FILTER headers EXCLUDE REGEX "(^|/)qt/")
    endif()
    foreach(header ${headers})
      get_filename_component(header_dir ${root}/${folder}/${header} DIRECTORY)
      file(MAKE_DIRECTORY ${header_dir})
      file(CREATE_LINK ${source}/${header} ${root}/${folder}/${header} SYMBOLIC)
    endforeach()
  endforeach()
endfunction()

# qx_add_layer(NAME SOURCES <globs under src/> [EXCLUDE <regex>] SEES <folders>
#              [PUBLIC <libraries>] [PRIVATE <libraries>])
# The static library qx48dn_NAME of the sources the globs find (less those the
# regex matches), compiled against the include root of the folders it SEES
# (the first of them its own), with the generated sources of its own folder.
function(qx_add_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "EXCLUDE" "SOURCES;SEES;PUBLIC;PRIVATE")
  set(sources)
  foreach(pattern ${layer_SOURCES})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${pattern})
    list(APPEND sources ${found})
  endforeach()
  if(layer_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${layer_EXCLUDE}")
  endif()
  list(GET layer_SEES 0 own_folder)
  set(GENERATED_SOURCES)
  if(EXISTS ${CMAKE_SOURCE_DIR}/src/${own_folder}/generated.cmake)
    include(${CMAKE_SOURCE_DIR}/src/${own_folder}/generated.cmake)
  endif()
  qx_layer_root(${name} ${layer_SEES})
  qx_layer_root_path(${name} root)
  add_library(qx48dn_${name} STATIC ${sources} ${GENERATED_SOURCES})
  # The layers go into the tool's printing module too, a shared object.
  set_target_properties(qx48dn_${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_include_directories(qx48dn_${name} PRIVATE ${root})
  target_link_libraries(qx48dn_${name} PUBLIC ${layer_PUBLIC} PRIVATE ${layer_PRIVATE})
endfunction()

# qx_check_layer(NAME SEES <header> REFUSES <headers>)
# One test per refused header: a source that includes it, compiled against
# the include root of layer NAME, must fail for want of that header, while
# the header the layer SEES is within its reach. The headers must exist in
# src/, so that a renamed header cannot turn the check into one that passes
# by itself.
function(qx_check_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 check "" "SEES" "REFUSES")
  qx_layer_root_path(${name} root)
  foreach(header ${check_SEES} ${check_REFUSES})
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/src/${header})
      message(FATAL_ERROR "qx_check_layer(${name}): src/${header} does not exist")
    endif()
  endforeach()
  foreach(header ${check_REFUSES})
    string(MAKE_C_IDENTIFIER ${header} probe_name)
    set(probe ${CMAKE_CURRENT_BINARY_DIR}/layer_probes/${name}_${probe_name}.cpp)
    file(WRITE ${probe}
      "#if !__has_include(\"${check_SEES}\")\n"
      "#error \"${check_SEES} is out of the layer's reach\"\n"
      "#endif\n"
      "#include \"${header}\"\n")
    string(REPLACE "." "\\." header_pattern ${header})
    add_test(NAME layers.${name}.refuses.${header}
             COMMAND ${CMAKE_CXX_COMPILER} -fsyntax-only -I${root} ${probe})
    set_tests_properties(layers.${name}.refuses.${header} PROPERTIES
      PASS_REGULAR_EXPRESSION "${header_pattern}: No such file;'${header_pattern}' file not found"
      FAIL_REGULAR_EXPRESSION "out of the layer's reach")
  endforeach()
endfunction()

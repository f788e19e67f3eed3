# lv_add_resources(<target> <manifest> [DEPENDS <targets or files>...])
#
# Compiles a program's resource manifest (format: tools/rescomp/README.md) with rescomp at
# build time and adds the generated source to <target>. Each DEPENDS entry that is a target,
# or that does not look like a path (no '/' and no '.'), is a target: the manifest reads its
# output file as ${<name>} and the resources are rebuilt when it is. Other entries are files.
# The manifest and every file it names are tracked through a depfile.
function(lv_add_resources target manifest)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  get_filename_component(manifest_path ${manifest} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  set(depfile ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.d)

  set(defines --define BINARY_DIR=${CMAKE_CURRENT_BINARY_DIR})
  set(depends ${manifest_path})
  foreach(dependency IN LISTS ARG_DEPENDS)
    if(TARGET ${dependency} OR NOT dependency MATCHES "[/.]")
      list(APPEND defines --define "${dependency}=$<TARGET_FILE:${dependency}>")
      list(APPEND depends ${dependency})
    else()
      get_filename_component(file ${dependency} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      list(APPEND depends ${file})
    endif()
  endforeach()

  add_custom_command(
    OUTPUT ${output}
    COMMAND rescomp --manifest ${manifest_path} --output ${output} --depfile ${depfile}
            --symbol-prefix ${target} ${defines}
    DEPENDS rescomp ${depends}
    DEPFILE ${depfile}
    COMMENT "Compiling the resources of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()

# lv_resource_ids(<program> <id list>)
#
# Turns a program's id list (one `NAME = number` a line, see tools/rescomp/README.md) into
# resources/<program>_resource_ids.h in the build tree, and makes the interface library
# <program>_resource_ids: what links it includes the header as "resources/<program>_resource_ids.h"
# and is compiled after it is written. The program's manifest names the same list on an `ids`
# line, so that its dialog, menu and string files use the names.
function(lv_resource_ids program list)
  get_filename_component(list_path ${list} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(include_dir ${CMAKE_BINARY_DIR}/generated)
  set(header ${include_dir}/resources/${program}_resource_ids.h)
  add_custom_command(
    OUTPUT ${header}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${include_dir}/resources
    COMMAND rescomp --ids ${list_path} --header ${header}
    DEPENDS rescomp ${list_path}
    COMMENT "Writing the resource ids of ${program}"
    VERBATIM)
  add_custom_target(${program}_resource_ids_header DEPENDS ${header})
  add_library(${program}_resource_ids INTERFACE)
  target_include_directories(${program}_resource_ids INTERFACE ${include_dir})
  add_dependencies(${program}_resource_ids ${program}_resource_ids_header)
endfunction()

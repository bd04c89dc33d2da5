# The reflection tables: tools/reflect writes one per source folder from its headers. They are
# compiled into farm_bindings, with access control off so that private members can be named.
find_program(SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

# Adds the table of each folder below src/ (given relative to it) to `target`; with ROOT, of the
# folders below that root instead.
function(farm_reflect target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "ROOT" "")
  set(root ${PROJECT_SOURCE_DIR}/src)
  if(arg_ROOT)
    set(root ${arg_ROOT})
  endif()
  set(generator ${PROJECT_SOURCE_DIR}/tools/reflect/generate.py)
  set(includes "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
  foreach(folder IN LISTS arg_UNPARSED_ARGUMENTS)
    file(GLOB headers CONFIGURE_DEPENDS ${root}/${folder}/*.h)
    if(NOT headers)
      continue()
    endif()
    string(REPLACE ";" "," joined "${headers}")
    string(REPLACE "/" "_" name ${folder})
    cmake_path(GET root FILENAME prefix)
    set(output ${PROJECT_BINARY_DIR}/reflection/${prefix}_${name}.cpp)
    add_custom_command(
      OUTPUT ${output}.stamp
      BYPRODUCTS ${output}
      COMMAND ${SYSTEM_PYTHON} ${generator} --root ${root} --folder ${folder}
              --output ${output} --stamp ${output}.stamp --headers "${joined}"
              -- "-I$<JOIN:${includes},;-I>"
      DEPENDS ${headers} ${generator}
      COMMENT "Reflecting ${folder}"
      COMMAND_EXPAND_LISTS VERBATIM)
    target_sources(${target} PRIVATE ${output}.stamp ${output})
    set_source_files_properties(${output} PROPERTIES COMPILE_OPTIONS -fno-access-control)
  endforeach()
endfunction()

# Every folder below src/ that holds headers, apart from those below the registry itself.
function(farm_reflected_folders out)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/src
       ${PROJECT_SOURCE_DIR}/src/*.h)
  set(folders)
  foreach(header IN LISTS headers)
    cmake_path(GET header PARENT_PATH folder)
    if(NOT folder MATCHES "^(base|reflect)$")
      list(APPEND folders ${folder})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  list(SORT folders)
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

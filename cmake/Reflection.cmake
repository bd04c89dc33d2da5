# The reflection tables: tools/reflect writes one per source folder from its headers. They are
# compiled into farm_bindings, with access control off so that private members can be named.
find_program(SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

# A folder's table is cut into a part for about this many bytes of its headers, so that a big
# folder's parts compile side by side. The count is settled when the build is configured; a header
# that grows takes effect at the next configure.
set(FARM_REFLECT_PART_BYTES 20000 CACHE STRING "Header bytes for each part of a reflection table")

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
  set(stamps)
  foreach(folder IN LISTS arg_UNPARSED_ARGUMENTS)
    file(GLOB headers CONFIGURE_DEPENDS ${root}/${folder}/*.h)
    if(NOT headers)
      continue()
    endif()
    string(REPLACE ";" "," joined "${headers}")
    string(REPLACE "/" "_" name ${folder})
    cmake_path(GET root FILENAME prefix)
    set(output ${PROJECT_BINARY_DIR}/reflection/${prefix}_${name})
    set(bytes 0)
    foreach(header IN LISTS headers)
      file(SIZE ${header} size)
      math(EXPR bytes "${bytes} + ${size}")
    endforeach()
    math(EXPR parts "(${bytes} + ${FARM_REFLECT_PART_BYTES} - 1) / ${FARM_REFLECT_PART_BYTES}")
    # The parts are listed in their order, which is the order in which their types register.
    set(outputs ${output}.cpp)
    if(parts GREATER 1)
      foreach(part RANGE 2 ${parts})
        list(APPEND outputs ${output}.${part}.cpp)
      endforeach()
    endif()
    list(TRANSFORM outputs PREPEND "--output;" OUTPUT_VARIABLE output_arguments)
    add_custom_command(
      OUTPUT ${output}.cpp.stamp
      BYPRODUCTS ${outputs}
      COMMAND ${SYSTEM_PYTHON} ${generator} --root ${root} --folder ${folder}
              ${output_arguments} --stamp ${output}.cpp.stamp --headers "${joined}"
              -- "-I$<JOIN:${includes},;-I>"
      DEPENDS ${headers} ${generator}
      COMMENT "Reflecting ${folder}"
      COMMAND_EXPAND_LISTS VERBATIM)
    list(APPEND stamps ${output}.cpp.stamp)
    target_sources(${target} PRIVATE ${outputs})
    set_source_files_properties(${outputs} PROPERTIES COMPILE_OPTIONS -fno-access-control)
  endforeach()
  # The tables are written by a target of their own, which needs only the headers: commands that
  # `target` owned would wait until every library that it links to is built.
  add_custom_target(${target}-reflection DEPENDS ${stamps})
  add_dependencies(${target} ${target}-reflection)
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

set(FARM_SANITIZE "" CACHE STRING "Sanitizers to build with, as given to -fsanitize")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

# Crop timing must round exactly as the server's 32-bit arithmetic does, hence no fused operations.
add_compile_options(-Wall -Wextra -Werror -g1 -ffp-contract=off)
# mold 1.10 can start the read-only-after-relocation range on a page that no segment maps, and the
# program then fails to load; separate segments avoid it.
add_link_options(-fuse-ld=mold -Wl,--as-needed -Wl,-z,separate-loadable-segments)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ 12 raises these falsely inside std::string and std::variant.
  add_compile_options(-Wno-restrict -Wno-maybe-uninitialized)
endif()
add_compile_options(-Wno-missing-field-initializers)

if(FARM_SANITIZE)
  add_compile_options(-Og -fsanitize=${FARM_SANITIZE} -fno-sanitize-recover=all
                      -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=${FARM_SANITIZE})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND FARM_SANITIZE MATCHES "undefined")
    # clang 14 cannot emit the function-type check's prefix data for coroutines that are also
    # instrumented for coverage ("Cannot represent a difference across sections").
    add_compile_options(-fno-sanitize=function)
  endif()
  if(FARM_SANITIZE MATCHES "thread")
    # Asio's fences are correct, but the thread sanitizer cannot see them and says so.
    add_compile_options(-Wno-tsan)
  endif()
else()
  add_compile_options(-O2)
endif()

# Relative paths let several checkouts share one cache.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

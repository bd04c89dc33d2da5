find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

# Each becomes the target PkgConfig::<name>.
foreach(package IN ITEMS
    cpp-httplib fmt libcrypto libcurl libsecret-1 libssl libzip lua5.4-c++ lua5.4-socket ogg
    pugixml sdl2 SDL2_image SDL2_mixer SDL2_ttf theoradec)
  pkg_check_modules(${package} REQUIRED IMPORTED_TARGET GLOBAL ${package})
endforeach()

find_library(STACKTRACE_LIBRARY boost_stacktrace_backtrace REQUIRED)

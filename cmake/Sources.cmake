# Collects the C++ sources below a folder; new files are picked up at the next build.
function(collect_sources out_var)
  set(found)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND found ${dir_sources})
  endforeach()
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()

# A static library from every source below the given folder, with an empty stand-in source so
# that the target exists before its first file does.
function(add_glob_library name dir)
  collect_sources(sources "${dir}")
  add_library(${name} STATIC ${sources} "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
endfunction()

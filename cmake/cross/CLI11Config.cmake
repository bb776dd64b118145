# CLI11 for a cross build. The library is headers only, so the host's copy
# (Debian's libcli11-dev) serves any target; only its own folder goes on the
# include path, never the host's /usr/include with its C library headers.
find_path(NORVANE_HOST_CLI11_INCLUDE CLI/CLI.hpp PATHS /usr/include
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT NORVANE_HOST_CLI11_INCLUDE)
  set(CLI11_FOUND FALSE)
  set(CLI11_NOT_FOUND_MESSAGE "CLI/CLI.hpp not found in /usr/include (libcli11-dev)")
  return()
endif()
if(NOT TARGET CLI11::CLI11)
  set(headers ${CMAKE_BINARY_DIR}/cross-headers)
  file(MAKE_DIRECTORY ${headers})
  file(CREATE_LINK ${NORVANE_HOST_CLI11_INCLUDE}/CLI ${headers}/CLI SYMBOLIC)
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
  set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${headers})
endif()
set(CLI11_FOUND TRUE)

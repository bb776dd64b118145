# nlohmann-json for a cross build. The library is headers only, so the
# host's copy (Debian's nlohmann-json3-dev) serves any target; only its own
# folder goes on the include path, never the host's /usr/include with its C
# library headers.
find_path(NORVANE_HOST_NLOHMANN_INCLUDE nlohmann/json.hpp PATHS /usr/include
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT NORVANE_HOST_NLOHMANN_INCLUDE)
  set(nlohmann_json_FOUND FALSE)
  set(nlohmann_json_NOT_FOUND_MESSAGE
      "nlohmann/json.hpp not found in /usr/include (nlohmann-json3-dev)")
  return()
endif()
if(NOT TARGET nlohmann_json::nlohmann_json)
  set(headers ${CMAKE_BINARY_DIR}/cross-headers)
  file(MAKE_DIRECTORY ${headers})
  file(CREATE_LINK ${NORVANE_HOST_NLOHMANN_INCLUDE}/nlohmann ${headers}/nlohmann SYMBOLIC)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
                        INTERFACE_INCLUDE_DIRECTORIES ${headers})
endif()
set(nlohmann_json_FOUND TRUE)

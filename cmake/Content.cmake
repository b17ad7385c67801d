# Copies the content pack into the build tree, scrambling every JSON text with the build's key.
set(CONTENT_SOURCE_DIR "${PROJECT_SOURCE_DIR}/content")
set(CONTENT_BUILD_DIR "${CMAKE_BINARY_DIR}/content")
file(GLOB_RECURSE content_files CONFIGURE_DEPENDS "${CONTENT_SOURCE_DIR}/*")
set(content_stamp "${CMAKE_BINARY_DIR}/content.stamp")
add_custom_command(
  OUTPUT "${content_stamp}"
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${CONTENT_BUILD_DIR}"
  COMMAND scramble --tree "${CONTENT_SOURCE_DIR}" "${CONTENT_BUILD_DIR}"
  COMMAND "${CMAKE_COMMAND}" -E touch "${content_stamp}"
  DEPENDS scramble ${content_files}
  COMMENT "Building the scrambled content pack"
  VERBATIM)
add_custom_target(content_pack ALL DEPENDS "${content_stamp}")

# tolvane.exe as a Windows program: a window of its own and no console, its
# icon and version information in a resource, the icon drawn at build time
# by the same painter the window uses.
enable_language(RC)
set_target_properties(tolvane PROPERTIES WIN32_EXECUTABLE ON)

# The painter runs on the building machine: a program built for Windows
# could not run here without Wine.
include(ExternalProject)
set(icon_tool_dir ${PROJECT_BINARY_DIR}/icon-tool)
set(icon_tool ${icon_tool_dir}/tolvane_icons)
ExternalProject_Add(tolvane_icon_tool
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/packaging/icon-tool
  BINARY_DIR ${icon_tool_dir}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DTOLVANE_SOURCE_DIR=${PROJECT_SOURCE_DIR}
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${icon_tool}
  EXCLUDE_FROM_ALL ON)

set(TOLVANE_ICON_FILE ${PROJECT_BINARY_DIR}/icons/tolvane.ico)
add_custom_command(
  OUTPUT ${TOLVANE_ICON_FILE}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          ${icon_tool} ${PROJECT_BINARY_DIR}/icons/hicolor ${TOLVANE_ICON_FILE}
  DEPENDS tolvane_icon_tool ${icon_tool}
  COMMENT "Drawing the Tolvane icon for Windows"
  VERBATIM)
add_custom_target(tolvane_icon_files DEPENDS ${TOLVANE_ICON_FILE})

# Version numbers as the resource wants them: four parts.
set(TOLVANE_VERSION_PARTS ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/tolvane.rc.in
               ${PROJECT_BINARY_DIR}/tolvane.rc @ONLY)
target_sources(tolvane PRIVATE ${PROJECT_BINARY_DIR}/tolvane.rc)
set_source_files_properties(${PROJECT_BINARY_DIR}/tolvane.rc TARGET_DIRECTORY tolvane PROPERTIES
  OBJECT_DEPENDS ${TOLVANE_ICON_FILE})
add_dependencies(tolvane tolvane_icon_files)

# Each subsystem folder holds a core library free of widgets (the .cpp files at its
# top) and, where it has windows, a *_ui library (the .cpp files under ui/).
#
#   lanxi_subsystem(<name> [DEPS core deps...] [UI_DEPS ui deps...])
function(lanxi_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPS;UI_DEPS" ${ARGN})
  file(GLOB core_sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
    ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  # A program's main.cpp beside the sources belongs to the program, not the library.
  list(FILTER core_sources EXCLUDE REGEX "/main\\.cpp$")
  # A subsystem still being built may have no sources yet; it is then an empty
  # interface so that others can already name it.
  if(core_sources)
    add_library(${name} STATIC ${core_sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  # Files of the same folder are included by name, any other by its path from the
  # top of the source tree ("platform/GbkText.h").
  target_include_directories(${name} ${scope} ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} ${scope} Qt6::Core ${ARG_DEPS})

  file(GLOB ui_sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.h
    ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.qrc)
  if(ui_sources)
    add_library(${name}_ui STATIC ${ui_sources})
    target_include_directories(${name}_ui PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/ui)
    target_link_libraries(${name}_ui PUBLIC ${name} Qt6::Widgets ${ARG_UI_DEPS})
  else()
    add_library(${name}_ui INTERFACE)
    target_link_libraries(${name}_ui INTERFACE ${name})
  endif()
endfunction()

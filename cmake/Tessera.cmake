# Each subsystem folder src/NAME holds a core library (its *.cpp, no Qt) and a ui library
# (its ui/*.cpp, Qt Widgets). Sources are collected by folder so adding a file needs no edit here.

function(tessera_library target dir)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  # Headers are listed too, so automoc sees a new Q_OBJECT header as soon as it appears.
  file(GLOB headers CONFIGURE_DEPENDS ${dir}/*.h)
  if(sources)
    add_library(${target} STATIC ${sources} ${headers})
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${ARG_DEPENDS})
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${PROJECT_SOURCE_DIR}/src)
  set(target_scope ${scope} PARENT_SCOPE)
endfunction()

# Core libraries never see Qt's include paths, so a Qt header cannot creep into them.
function(tessera_core_library name)
  tessera_library(tessera_${name} ${PROJECT_SOURCE_DIR}/src/${name} ${ARGN})
endfunction()

function(tessera_ui_library name)
  tessera_library(tessera_${name}_ui ${PROJECT_SOURCE_DIR}/src/${name}/ui ${ARGN})
  target_link_libraries(tessera_${name}_ui ${target_scope} Qt6::Widgets Qt6::Network)
  if(target_scope STREQUAL PUBLIC)
    set_target_properties(tessera_${name}_ui PROPERTIES AUTOMOC ON AUTORCC ON)
  endif()
endfunction()

# tests/NAME/*.cpp: one GoogleTest program for the core of a subsystem;
# tests/NAME/ui/*.cpp: one for its windows, run under the offscreen platform.
function(tessera_tests name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;UI_DEPENDS" ${ARGN})
  set(dir ${PROJECT_SOURCE_DIR}/tests/${name})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(sources)
    add_executable(${name}_tests ${sources})
    target_link_libraries(${name}_tests PRIVATE ${ARG_DEPENDS} tessera_test_support GTest::gtest_main)
    gtest_discover_tests(${name}_tests WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                         DISCOVERY_TIMEOUT 60)
  endif()
  file(GLOB ui_sources CONFIGURE_DEPENDS ${dir}/ui/*.cpp)
  if(ui_sources)
    add_executable(${name}_ui_tests ${ui_sources})
    set_target_properties(${name}_ui_tests PROPERTIES AUTOMOC ON)
    target_link_libraries(${name}_ui_tests PRIVATE ${ARG_UI_DEPENDS} tessera_test_support
                          tessera_qt_test_main Qt6::Test)
    gtest_discover_tests(${name}_ui_tests WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                         DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# Each subsystem folder src/NAME holds a core library (its *.cpp, no Qt) and a ui library
# (its ui/*.cpp, Qt Widgets). Sources are collected by folder so adding a file needs no edit here.
#
# Layers are enforced by the include path: a library publishes its own headers as links in a
# folder of its own (layer_include/TARGET/NAME/*.h, or NAME/ui/*.h for a ui library), and it
# sees only that folder and the ones its dependencies pass on. A header of a higher or sibling
# layer is then not on the path at all, so including it fails to build.

function(tessera_publish_headers target dir prefix)
  set(root ${CMAKE_BINARY_DIR}/layer_include/${target})
  # Rebuilt on every configure, so a removed header leaves no link behind.
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${prefix})
  file(GLOB headers CONFIGURE_DEPENDS ${dir}/*.h)
  foreach(header IN LISTS headers)
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${root}/${prefix}/${name} SYMBOLIC)
  endforeach()
  set(published_root ${root} PARENT_SCOPE)
endfunction()

function(tessera_library target dir prefix)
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
  tessera_publish_headers(${target} ${dir} ${prefix})
  target_include_directories(${target} ${scope} ${published_root})
  set(target_scope ${scope} PARENT_SCOPE)
endfunction()

# Core libraries never see Qt's include paths, so a Qt header cannot creep into them.
function(tessera_core_library name)
  tessera_library(tessera_${name} ${PROJECT_SOURCE_DIR}/src/${name} ${name} ${ARGN})
endfunction()

function(tessera_ui_library name)
  tessera_library(tessera_${name}_ui ${PROJECT_SOURCE_DIR}/src/${name}/ui ${name}/ui ${ARGN})
  target_link_libraries(tessera_${name}_ui ${target_scope} Qt6::Widgets Qt6::Network)
  if(target_scope STREQUAL PUBLIC)
    set_target_properties(tessera_${name}_ui PROPERTIES AUTOMOC ON AUTORCC ON)
  endif()
endfunction()

# A check that the layers hold: a one-line source that includes HEADER is compiled with the
# include path of LIBRARY. With FAILS the build must fail because HEADER is not found (any
# other failure does not count); without it the build must succeed, which shows the check
# itself compiles. Built only by its test, never by default.
function(tessera_layer_check name library header)
  cmake_parse_arguments(ARG "FAILS" "" "" ${ARGN})
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/src/${header})
    message(FATAL_ERROR "layer check ${name}: src/${header} does not exist")
  endif()
  set(source ${CMAKE_BINARY_DIR}/layer_checks/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
  add_library(layer_check_${name} OBJECT EXCLUDE_FROM_ALL ${source})
  target_link_libraries(layer_check_${name} PRIVATE ${library})
  # Needs only the include path, not the libraries built.
  set_target_properties(layer_check_${name} PROPERTIES OPTIMIZE_DEPENDENCIES ON)
  add_test(NAME LayerCheck.${name}
           COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target layer_check_${name})
  # Builds in the shared build tree, so never beside another test that builds.
  set_tests_properties(LayerCheck.${name} PROPERTIES RUN_SERIAL TRUE)
  if(ARG_FAILS)
    string(REPLACE "." "\\." pattern ${header})
    # GCC and clang word a missing header differently.
    set_tests_properties(LayerCheck.${name} PROPERTIES PASS_REGULAR_EXPRESSION
      "${pattern}: No such file|'${pattern}' file not found")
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

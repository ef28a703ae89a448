# hakobinger_add_test(NAME SOURCES ... LIBS ... [GUI] [PROPERTIES ...]): one GoogleTest program, registered with
# CTest case by case; PROPERTIES go to every case (a fixture the cases need, for one).
include(GoogleTest)
function(hakobinger_add_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE hakobinger_settings ${ARG_LIBS} GTest::gtest GTest::gmock)
  if(ARG_GUI)
    # GUI tests bring their own main, which makes the QApplication offscreen.
    target_link_libraries(${name} PRIVATE Qt6::Test)
    set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${ARG_PROPERTIES})
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
    # An empty value would vanish on the way to the discovery and shift every name-value pair after it.
    set(properties ${ARG_PROPERTIES})
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ${properties}
    DISCOVERY_TIMEOUT 60)
endfunction()

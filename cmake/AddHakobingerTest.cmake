# hakobinger_add_test(NAME SOURCES ... LIBS ... [GUI]): one GoogleTest program, registered with CTest case by case.
include(GoogleTest)
function(hakobinger_add_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE hakobinger_settings ${ARG_LIBS} GTest::gtest GTest::gmock)
  if(ARG_GUI)
    # GUI tests bring their own main, which makes the QApplication offscreen.
    target_link_libraries(${name} PRIVATE Qt6::Test)
    set(env "QT_QPA_PLATFORM=offscreen")
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
    set(env "")
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "${env}"
    DISCOVERY_TIMEOUT 60)
endfunction()

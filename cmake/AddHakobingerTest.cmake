# hakobinger_add_test(NAME SOURCES ... LIBS ... [GUI] [PROPERTIES ...]): one GoogleTest program, registered with
# CTest case by case; PROPERTIES go to every case (a fixture the cases need, for one). In the Windows build the
# program is one test that runs all its cases under Wine (GUI: on a virtual display of its own).
include(GoogleTest)

# The Windows tests' own Wine prefix, inside the build folder, no Wine debug chatter, and the user
# the program is for: a Japanese Windows (user locale ja-JP, ANSI and console code page 932).
set(HAKOBINGER_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(HAKOBINGER_WINE_ENV "WINEPREFIX=${HAKOBINGER_WINE_PREFIX};WINEDEBUG=-all;LC_ALL=ja_JP.UTF-8")

function(hakobinger_add_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE hakobinger_settings ${ARG_LIBS} GTest::gtest GTest::gmock)
  if(ARG_GUI AND WIN32)
    # The Windows pages' tests bring their own main, which sets up COM and the common controls.
  elseif(ARG_GUI)
    # GUI tests bring their own main, which makes the QApplication offscreen.
    target_link_libraries(${name} PRIVATE Qt6::Test)
    set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${ARG_PROPERTIES})
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
    # An empty value would vanish on the way to the discovery and shift every name-value pair after it.
    set(properties ${ARG_PROPERTIES})
  endif()
  if(WIN32)
    # Each Wine start costs seconds: one test per program, which runs all its cases (wine comes in
    # front of the command as the toolchain's emulator). Windows opens no window without a display:
    # each page test gets a virtual X display of its own.
    set(command ${name})
    if(ARG_GUI)
      set(command ${PROJECT_SOURCE_DIR}/tools/with-virtual-display.sh ${CMAKE_CROSSCOMPILING_EMULATOR}
        $<TARGET_FILE:${name}>)
    endif()
    add_test(NAME ${name} COMMAND ${command} --gtest_brief=1 WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${HAKOBINGER_WINE_ENV}" LABELS windows ${ARG_PROPERTIES})
    return()
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ${properties}
    DISCOVERY_TIMEOUT 60)
endfunction()

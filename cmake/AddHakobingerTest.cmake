# hakobinger_add_test(NAME SOURCES ... LIBS ... [GUI] [PROPERTIES ...]): one GoogleTest program, registered with
# CTest case by case; PROPERTIES go to every case (a fixture the cases need, for one). In the Windows build the
# program is one test that runs all its cases under Wine (GUI: on a virtual display of its own).
include(GoogleTest)

# The Windows tests' own Wine prefix, inside the build folder, no Wine debug chatter, and the user
# the program is for: a Japanese Windows (user locale ja-JP, ANSI and console code page 932).
set(HAKOBINGER_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(HAKOBINGER_WINE_ENV "WINEPREFIX=${HAKOBINGER_WINE_PREFIX};WINEDEBUG=-all;LC_ALL=ja_JP.UTF-8")

# The headers nearly every test program reads, compiled once per build and kind of test: GoogleTest and the
# standard library, for the Qt tests (position-independent, with Qt's definitions) the widgets and QTest, and
# for the Windows pages' tests (with the Windows shell's definitions) windows.h.
set(HAKOBINGER_TEST_HEADERS <gtest/gtest.h> <algorithm> <array> <chrono> <cstddef> <cstdint> <cstdlib>
  <filesystem> <fstream> <functional> <map> <memory> <optional> <set> <sstream> <string> <string_view> <thread>
  <vector>)
set(HAKOBINGER_QT_TEST_HEADERS <QApplication> <QLabel> <QLineEdit> <QPlainTextEdit> <QPushButton> <QRadioButton>
  <QString> <QTest> <QWidget>)

# A test program's own code is built at HAKOBINGER_TEST_OPTIMIZE in a build that optimizes, and with line tables at
# most: it compiles in half the time, and the product code it tests keeps the build's own flags.
set(HAKOBINGER_TEST_OPTIMIZE -O1 CACHE STRING "Optimization of the test programs' own code in an optimized build")
string(TOUPPER "${CMAKE_BUILD_TYPE}" hakobinger_config)
set(hakobinger_flags " ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${hakobinger_config}} ")
set(HAKOBINGER_TEST_COMPILE_OPTIONS)
if(hakobinger_flags MATCHES " -O([1-9]|s|fast) ")
  list(APPEND HAKOBINGER_TEST_COMPILE_OPTIONS ${HAKOBINGER_TEST_OPTIMIZE})
endif()
if(hakobinger_flags MATCHES " -g[23]? ")
  list(APPEND HAKOBINGER_TEST_COMPILE_OPTIONS -g1)
endif()
# Read from a precompiled header, GCC no longer knows the standard string's inlined copies for a system
# header's and reports its known false bounds warnings on them (the sanitizer build checks bounds for real).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND HAKOBINGER_TEST_COMPILE_OPTIONS -Wno-array-bounds -Wno-stringop-overflow)
endif()

# The target whose precompiled header the tests of one kind reuse (KIND: plain, qt or win32), made by the first such test.
function(hakobinger_test_header_target kind libs headers out)
  set(target hakobinger_test_headers_${kind})
  if(NOT TARGET ${target})
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/test_headers_${kind}.cpp CONTENT "")
    add_library(${target} STATIC ${CMAKE_BINARY_DIR}/test_headers_${kind}.cpp)
    target_link_libraries(${target} PRIVATE hakobinger_settings ${libs} GTest::gtest GTest::gmock)
    target_compile_options(${target} PRIVATE ${HAKOBINGER_TEST_COMPILE_OPTIONS})
    target_precompile_headers(${target} PRIVATE ${headers})
  endif()
  set(${out} ${target} PARENT_SCOPE)
endfunction()

function(hakobinger_add_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE hakobinger_settings ${ARG_LIBS} GTest::gtest GTest::gmock)
  if(ARG_GUI AND NOT WIN32)
    hakobinger_test_header_target(qt "Qt6::Widgets;Qt6::Test" "${HAKOBINGER_TEST_HEADERS};${HAKOBINGER_QT_TEST_HEADERS}" headers)
  elseif(hakobinger_ui_win32 IN_LIST ARG_LIBS)
    hakobinger_test_header_target(win32 hakobinger_platform_win32 "${HAKOBINGER_TEST_HEADERS};<windows.h>" headers)
  else()
    hakobinger_test_header_target(plain "" "${HAKOBINGER_TEST_HEADERS}" headers)
  endif()
  target_precompile_headers(${name} REUSE_FROM ${headers})
  target_compile_options(${name} PRIVATE ${HAKOBINGER_TEST_COMPILE_OPTIONS})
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

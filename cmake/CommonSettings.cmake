# One interface target that every target of the project links: language level, warnings, Qt string hygiene, sanitizers.
add_library(hakobinger_settings INTERFACE)
target_compile_features(hakobinger_settings INTERFACE cxx_std_20)
set(CMAKE_CXX_EXTENSIONS OFF)
target_compile_options(hakobinger_settings INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion>
  $<$<CXX_COMPILER_ID:MSVC>:/W4 /utf-8>)
# Every QString from a narrow literal must say its encoding.
target_compile_definitions(hakobinger_settings INTERFACE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)

option(HAKOBINGER_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(HAKOBINGER_SANITIZE)
  target_compile_options(hakobinger_settings INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(hakobinger_settings INTERFACE -fsanitize=address,undefined)
endif()

# LLVM's linker links the test programs in a fraction of the time GNU ld takes; the default linker where it is missing.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT CMAKE_CROSSCOMPILING)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld HAKOBINGER_HAS_LLD)
  if(HAKOBINGER_HAS_LLD)
    target_link_options(hakobinger_settings INTERFACE -fuse-ld=lld)
  endif()
endif()

# Who the program is, to the desktop and to Debian: its desktop ID, release date, home page and maintainer.
# The version is project(VERSION); program_identity.h hands these to the code, the packaging files read them here.
# The program's name in Japanese, as the menus show it, and in English.
set(HAKOBINGER_NAME "ファンブログハコビンガー")
set(HAKOBINGER_NAME_EN "Fanblog Hakobinger")
# Reverse-DNS ID of the desktop entry, the icon and the AppStream file: desktops remember it, so it never changes.
set(HAKOBINGER_APP_ID "jp.hakobinger.hakobinger")
# The second window's, ハコビンガー＋.
set(HAKOBINGER_PLUS_APP_ID "jp.hakobinger.hakobinger.plus")
# The day project(VERSION) was released, YYYY-MM-DD: the AppStream release, the changelog and the manual pages.
set(HAKOBINGER_RELEASE_DATE "2026-12-22")
set(HAKOBINGER_HOMEPAGE "https://hakobinger.example/" CACHE STRING "The program's home page, with a trailing slash")
set(HAKOBINGER_SCREENSHOT_BASE_URL "" CACHE STRING
  "Public address of the folder that holds docs/screenshots/*.png, with a trailing slash (empty: the home page's docs/screenshots/)")
set(HAKOBINGER_MAINTAINER "${HAKOBINGER_NAME_EN} maintainers <maintainers@hakobinger.example>" CACHE STRING
  "Maintainer of the Debian package, as 'Name <address>'")
set(HAKOBINGER_COPYRIGHT_HOLDER "The authors of ${HAKOBINGER_NAME_EN}" CACHE STRING "Holder of the copyright")

# Followed by each screenshot's file name in the AppStream file.
set(HAKOBINGER_SCREENSHOTS_URL "${HAKOBINGER_SCREENSHOT_BASE_URL}")
if(NOT HAKOBINGER_SCREENSHOTS_URL)
  set(HAKOBINGER_SCREENSHOTS_URL "${HAKOBINGER_HOMEPAGE}docs/screenshots/")
endif()

# The release date in the spellings the Debian changelog and the copyright file want.
execute_process(COMMAND date -u -R -d "${HAKOBINGER_RELEASE_DATE} 00:00:00"
  OUTPUT_VARIABLE HAKOBINGER_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE date_status)
if(NOT date_status EQUAL 0 OR NOT HAKOBINGER_RELEASE_DATE MATCHES "^([0-9][0-9][0-9][0-9])-[0-9][0-9]-[0-9][0-9]$")
  message(FATAL_ERROR "HAKOBINGER_RELEASE_DATE must be a date written YYYY-MM-DD, not '${HAKOBINGER_RELEASE_DATE}'")
endif()
set(HAKOBINGER_RELEASE_YEAR ${CMAKE_MATCH_1})

configure_file(${CMAKE_CURRENT_LIST_DIR}/program_identity.h.in
  ${CMAKE_BINARY_DIR}/generated/program_identity.h @ONLY)
target_include_directories(hakobinger_settings INTERFACE ${CMAKE_BINARY_DIR}/generated)

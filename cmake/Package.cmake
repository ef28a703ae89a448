# `make package`: the Debian package hakobinger_VERSION_ARCH.deb, built by CPack from the install rules.
execute_process(COMMAND dpkg --print-architecture
  OUTPUT_VARIABLE HAKOBINGER_DEB_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT HAKOBINGER_DEB_ARCHITECTURE)
  message(FATAL_ERROR "dpkg --print-architecture gave nothing: the Debian package needs dpkg-dev (tools/install-deps.sh)")
endif()
set(HAKOBINGER_DEB_FILE "${PROJECT_NAME}_${PROJECT_VERSION}_${HAKOBINGER_DEB_ARCHITECTURE}.deb")

set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${HAKOBINGER_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Debian wants 0755 directories whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME ${HAKOBINGER_DEB_FILE})
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${HAKOBINGER_DEB_ARCHITECTURE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${HAKOBINGER_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${HAKOBINGER_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends: the packages of the shared libraries the two programs link, found by dpkg-shlibdeps, a
# proportional Japanese Gothic for the pages (the faces the wizard substitutes for ＭＳ Ｐゴシック, best first)
# and Qt's Japanese translations for Qt's own texts (the message box's 詳細を表示...).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(HAKOBINGER_BUILD_GUI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic | fonts-vlgothic | fonts-noto-cjk, qt6-translations-l10n")
endif()
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[wizard that moves a Fanblog blog to another blog service
A desktop wizard, in Japanese, that moves a blog off the hosted service
Fanblog (ファンブログ) to any blog service that imports the Movable Type (MT)
format: FC2, Ninja Blog, Seesaa and others. It merges the downloaded
article pages into one MT file, with the image addresses made absolute, and
writes the import file in the character set and line ends the destination
wants. The command-line tool hakobinger-cli does the same for scripts.
.
ファンブログのブログを MT 形式でほかのブログへ引っ越すウィザードです。]=])

include(CPack)

# The package's own checks; a sanitizer build packages nothing a user would install.
if(HAKOBINGER_BUILD_GUI AND NOT HAKOBINGER_SANITIZE)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/packaging ${CMAKE_BINARY_DIR}/tests/packaging)
endif()

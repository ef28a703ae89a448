# What `cmake --install` puts beside the two programs: desktop entry, icons, AppStream file, manual pages, and
# the copyright and changelog files a Debian package carries. The packaging/ files are templates filled in here.
include(GNUInstallDirs)

set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(packaging_out ${CMAKE_BINARY_DIR}/packaging)

configure_file(${packaging_dir}/copyright.in ${packaging_out}/copyright @ONLY)
configure_file(${packaging_dir}/changelog.in ${packaging_out}/changelog @ONLY)

# The wizard's face to the desktop: its menu entry, software centre entry and icon.
if(HAKOBINGER_BUILD_GUI)
  configure_file(${packaging_dir}/hakobinger.desktop.in ${packaging_out}/${HAKOBINGER_APP_ID}.desktop @ONLY)
  configure_file(${packaging_dir}/hakobinger.metainfo.xml.in ${packaging_out}/${HAKOBINGER_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${packaging_out}/${HAKOBINGER_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  # ハコビンガー＋, the second window, beside the wizard in the menu, with the same icon.
  configure_file(${packaging_dir}/hakobinger-plus.desktop.in ${packaging_out}/${HAKOBINGER_PLUS_APP_ID}.desktop @ONLY)
  install(FILES ${packaging_out}/${HAKOBINGER_PLUS_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${packaging_out}/${HAKOBINGER_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(size 16 32 48 64 128 256)
    install(FILES ${packaging_dir}/icons/hakobinger-${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${HAKOBINGER_APP_ID}.png)
  endforeach()
  install(FILES ${packaging_dir}/icons/hakobinger.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${HAKOBINGER_APP_ID}.svg)
endif()

# Manual pages and the changelog are installed compressed, as man and Debian expect; -n keeps the
# compressed bytes the same from one build to the next.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(compressed_files)
function(hakobinger_compress source compressed)
  add_custom_command(OUTPUT ${compressed}
    COMMAND sh -c "\"$0\" -9 -n -c \"$1\" > \"$2\"" ${GZIP_PROGRAM} ${source} ${compressed}
    DEPENDS ${source} VERBATIM)
  set(compressed_files ${compressed_files} ${compressed} PARENT_SCOPE)
endfunction()

set(man_pages hakobinger-cli)
if(HAKOBINGER_BUILD_GUI)
  list(APPEND man_pages hakobinger hakobinger-plus)
endif()
foreach(page ${man_pages})
  foreach(language en ja)
    if(language STREQUAL "en")
      set(source ${packaging_dir}/man/${page}.1.in)
      set(mandir ${CMAKE_INSTALL_MANDIR}/man1)
    else()
      set(source ${packaging_dir}/man/${language}/${page}.1.in)
      set(mandir ${CMAKE_INSTALL_MANDIR}/${language}/man1)
    endif()
    set(page_out ${packaging_out}/man/${language}/${page}.1)
    configure_file(${source} ${page_out} @ONLY)
    hakobinger_compress(${page_out} ${page_out}.gz)
    install(FILES ${page_out}.gz DESTINATION ${mandir})
  endforeach()
endforeach()

hakobinger_compress(${packaging_out}/changelog ${packaging_out}/changelog.gz)
set(docdir ${CMAKE_INSTALL_DATADIR}/doc/${PROJECT_NAME})
install(FILES ${packaging_out}/copyright ${packaging_out}/changelog.gz DESTINATION ${docdir})
add_custom_target(hakobinger_compressed_docs ALL DEPENDS ${compressed_files})

# Installation as a desktop application, and the Debian package built from it by CPack.
include(GNUInstallDirs)

set(limaris_app_id org.limaris.Limaris)
set(limaris_asset_dir ${PROJECT_SOURCE_DIR}/assets)

install(TARGETS limaris RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Stripped (install --strip, and the package) as Debian strips: without the compilers' notes.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:limaris>\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")
install(FILES ${limaris_asset_dir}/${limaris_app_id}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${limaris_asset_dir}/${limaris_app_id}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN ITEMS 16 24 32 48 64 128 256)
  install(FILES ${limaris_asset_dir}/icons/${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${limaris_app_id}.png)
endforeach()
install(FILES ${limaris_asset_dir}/icon.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${limaris_app_id}.svg)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME limaris)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Limaris developers")
set(CPACK_PACKAGE_CONTACT "Limaris developers <developers@limaris.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "number systems conversion trainer for school pupils")
set(CPACK_PACKAGE_DESCRIPTION
"Limaris trains school pupils to convert whole numbers from the decimal system
to the octal and hexadecimal systems and back. It asks 60 questions in a random
order, checks each answer, counts the mistakes and gives a school grade at the
end. A rules window shows worked examples and a scratchpad gives room for
working. Everything the pupil sees is in Russian.

Лимарис — тренажёр перевода целых чисел из десятичной системы счисления
в восьмеричную и шестнадцатеричную и обратно. Программа задаёт 60 вопросов
в случайном порядке, проверяет ответы, считает ошибки и в конце ставит
оценку. В окне правил показаны разобранные примеры, в черновике можно
вести расчёты.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://limaris.org/")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: the X11/Wayland platform plugins,
# the font the windows ask for as Arial, and Qt's own texts in Russian.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2, qt6-translations-l10n")
# Native Wayland where no X11 display is there; X11 (Xwayland) is preferred where it is.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_STRIP_FILES ON)

# The package's copyright file, in Debian's machine-readable format, carries the licence text
# (License: Expat, the MIT licence): one blank to each line, " ." for an empty one.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE limaris_license)
string(REGEX REPLACE "^[^P]*Permission" "Permission" limaris_license "${limaris_license}")
string(REGEX REPLACE "\n+$" "" limaris_license "${limaris_license}")
string(REGEX REPLACE "\n\n" "\n.\n" limaris_license "${limaris_license}")
string(REGEX REPLACE "\n" "\n " LIMARIS_LICENSE_BODY " ${limaris_license}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${PROJECT_BINARY_DIR}/copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The changelog in Debian's format, made from CHANGELOG.md, and the manual pages, in English and
# in Russian; compressed as Debian keeps them: gzip -9n, with no file name and no time stamp.
set(limaris_doc_dir ${PROJECT_BINARY_DIR}/doc)
add_custom_command(OUTPUT ${limaris_doc_dir}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/CHANGELOG.md
    -DOUTPUT=${limaris_doc_dir}/changelog -DPACKAGE=${CPACK_PACKAGE_NAME}
    -DVERSION=${PROJECT_VERSION} -DMAINTAINER=${CPACK_DEBIAN_PACKAGE_MAINTAINER}
    -P ${CMAKE_CURRENT_LIST_DIR}/DebianChangelog.cmake
  COMMAND gzip -9nf ${limaris_doc_dir}/changelog
  DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${CMAKE_CURRENT_LIST_DIR}/DebianChangelog.cmake
  COMMENT "Debian changelog from CHANGELOG.md"
  VERBATIM)
set(limaris_documents ${limaris_doc_dir}/changelog.gz)
install(FILES ${limaris_doc_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
foreach(language_dir IN ITEMS "" ru/)
  set(page ${limaris_doc_dir}/${language_dir}man1/limaris.1)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/man/${language_dir}limaris.1 ${page}
    COMMAND gzip -9nf ${page}
    DEPENDS ${PROJECT_SOURCE_DIR}/man/${language_dir}limaris.1
    VERBATIM)
  list(APPEND limaris_documents ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${language_dir}man1)
endforeach()
add_custom_target(limaris_documents ALL DEPENDS ${limaris_documents})
# Built with the program, so that installing after building the program alone finds them.
add_dependencies(limaris limaris_documents)
include(CPack)

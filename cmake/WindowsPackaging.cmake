# The Windows program's installer (CPack's NSIS generator) and a zip holding the one program file.
install(TARGETS limaris RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME Limaris)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Limaris developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Number systems conversion trainer for school pupils")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Limaris)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Limaris)
set(CPACK_PACKAGE_FILE_NAME limaris-${PROJECT_VERSION}-win64-setup)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_EXECUTABLES "limaris;Лимарис")
set(CPACK_STRIP_FILES ON)

# A 64-bit Unicode installer into Program Files; the script is UTF-8 for the Russian names.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS "-INPUTCHARSET UTF8")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DISPLAY_NAME "Лимарис")
set(CPACK_NSIS_PACKAGE_NAME "Лимарис")
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/assets/icon.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/assets/icon.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME limaris.exe)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_NSIS_UNINSTALL_NAME Uninstall)
include(CPack)

# The program file alone, for computers where nothing may be installed.
set(LIMARIS_ZIP ${PROJECT_BINARY_DIR}/limaris-${PROJECT_VERSION}-win64.zip)
add_custom_command(OUTPUT ${LIMARIS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${LIMARIS_ZIP} --format=zip limaris.exe
  WORKING_DIRECTORY $<TARGET_FILE_DIR:limaris>
  DEPENDS limaris
  COMMENT "Zipping limaris.exe")
add_custom_target(windows-zip ALL DEPENDS ${LIMARIS_ZIP})

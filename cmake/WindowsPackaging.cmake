# The Windows program's zip (the program file alone) and its installer (cmake/limaris.nsi, NSIS).
# One build tree makes one architecture; the installer holds this tree's program and, if given,
# the other architecture's: LIMARIS_WIN32_PROGRAM or LIMARIS_WIN64_PROGRAM, a limaris.exe built
# in another tree (scripts/build-windows.sh gives the 64-bit tree the 32-bit program).
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(limaris_bits 64)
  set(limaris_other_bits 32)
else()
  set(limaris_bits 32)
  set(limaris_other_bits 64)
endif()
set(LIMARIS_WINDOWS_ARCH win${limaris_bits})
set(LIMARIS_WIN32_PROGRAM "" CACHE FILEPATH "A 32-bit limaris.exe for the installer")
set(LIMARIS_WIN64_PROGRAM "" CACHE FILEPATH "A 64-bit limaris.exe for the installer")
set(limaris_other_program "${LIMARIS_WIN${limaris_other_bits}_PROGRAM}")

install(TARGETS limaris RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

# The program file alone, for computers where nothing may be installed.
set(LIMARIS_ZIP ${PROJECT_BINARY_DIR}/limaris-${PROJECT_VERSION}-${LIMARIS_WINDOWS_ARCH}.zip)
add_custom_command(OUTPUT ${LIMARIS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${LIMARIS_ZIP} --format=zip limaris.exe
  WORKING_DIRECTORY $<TARGET_FILE_DIR:limaris>
  DEPENDS limaris
  COMMENT "Zipping limaris.exe")
add_custom_target(windows-zip ALL DEPENDS ${LIMARIS_ZIP})

# The installer: `cmake --build . --target installer`. LIMARIS_SIGN_COMMAND, if set, signs the
# uninstaller and the installer as makensis writes them (scripts/sign-windows.sh).
find_program(LIMARIS_MAKENSIS makensis)
set(LIMARIS_SIGN_COMMAND "" CACHE STRING "A command that signs the Windows file given to it")
set(LIMARIS_INSTALLER ${PROJECT_BINARY_DIR}/limaris-${PROJECT_VERSION}-setup.exe)
set(limaris_nsis_defines
  -DVERSION=${PROJECT_VERSION}
  -DOUTFILE=${LIMARIS_INSTALLER}
  -DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE
  -DICON=${PROJECT_SOURCE_DIR}/assets/icon.ico
  -DPROGRAM${limaris_bits}=$<TARGET_FILE:limaris>)
if(limaris_other_program)
  list(APPEND limaris_nsis_defines -DPROGRAM${limaris_other_bits}=${limaris_other_program})
endif()
if(LIMARIS_SIGN_COMMAND)
  list(APPEND limaris_nsis_defines "-DSIGN=${LIMARIS_SIGN_COMMAND}")
endif()
add_custom_command(OUTPUT ${LIMARIS_INSTALLER}
  COMMAND ${LIMARIS_MAKENSIS} -V2 -INPUTCHARSET UTF8 ${limaris_nsis_defines}
    ${PROJECT_SOURCE_DIR}/cmake/limaris.nsi
  DEPENDS limaris ${limaris_other_program} ${PROJECT_SOURCE_DIR}/cmake/limaris.nsi
    ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/assets/icon.ico
  COMMENT "Making the installer ${LIMARIS_INSTALLER}"
  VERBATIM)
add_custom_target(installer DEPENDS ${LIMARIS_INSTALLER})

; The Windows installer: one 32-bit installer for every Windows from 7 on. On 64-bit Windows it
; installs the 64-bit program (with the registry's 64-bit view), elsewhere the 32-bit one; for all
; users (Program Files, needs an administrator) or only for the user who runs it (no administrator).
;
; makensis -INPUTCHARSET UTF8 -DVERSION=1.0.0 -DOUTFILE=setup.exe -DLICENSE=LICENSE -DICON=icon.ico
;          [-DPROGRAM64=x64/limaris.exe] [-DPROGRAM32=x86/limaris.exe] [-DSIGN=command] limaris.nsi
; At least one of the programs must be given. Silent: /S [/AllUsers | /CurrentUser] [/D=folder].
; SIGN, if given, is run on the uninstaller and on the installer with the file's path.

Unicode true
Target x86-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel highest
ManifestDPIAware true
ManifestSupportedOS all

!ifndef PROGRAM64
  !ifndef PROGRAM32
    !error "Give PROGRAM64, PROGRAM32 or both"
  !endif
!endif

!ifdef SIGN
  !uninstfinalize '${SIGN} "%1"' = 0
  !finalize '${SIGN} "%1"' = 0
!endif

!include LogicLib.nsh
!include x64.nsh
!include FileFunc.nsh
!include nsDialogs.nsh
!include Sections.nsh
!include MUI2.nsh

!define DISPLAY_NAME "Лимарис"
!define PUBLISHER "Limaris developers"
!define FOLDER "Limaris"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Limaris"
; The exit code of a silent install for all users started without an administrator's rights.
!define ERROR_ELEVATION_REQUIRED 740

Name "${DISPLAY_NAME}"
Caption "Установка программы «${DISPLAY_NAME}» ${VERSION}"
UninstallCaption "Удаление программы «${DISPLAY_NAME}»"
OutFile "${OUTFILE}"
BrandingText "${DISPLAY_NAME} ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1049 ProductName "${DISPLAY_NAME}"
VIAddVersionKey /LANG=1049 ProductVersion "${VERSION}"
VIAddVersionKey /LANG=1049 FileVersion "${VERSION}"
VIAddVersionKey /LANG=1049 FileDescription "Установка программы «${DISPLAY_NAME}»"
VIAddVersionKey /LANG=1049 CompanyName "${PUBLISHER}"
VIAddVersionKey /LANG=1049 LegalCopyright "MIT License"

Var AllUsers        ; 1: for all users, 0: only for the user who runs it
Var Administrator   ; 1 when the installer runs with an administrator's rights
Var FolderGiven     ; 1 when /D= chose the folder
Var Program64       ; 1 when the 64-bit program is the one to install
Var RadioAll
Var RadioUser

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\limaris.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Запустить программу «${DISPLAY_NAME}»"

!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
Page custom ScopePage ScopePageLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

; The folder and the Start menu of the chosen scope; keeps a folder given with /D=.
Function UseScope
  ${If} $AllUsers == 1
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
  ${If} $FolderGiven == 1
    Return
  ${EndIf}
  ${If} $AllUsers == 0
    StrCpy $INSTDIR "$LOCALAPPDATA\Programs\${FOLDER}"
  ${ElseIf} $Program64 == 1
    StrCpy $INSTDIR "$PROGRAMFILES64\${FOLDER}"
  ${Else}
    StrCpy $INSTDIR "$PROGRAMFILES\${FOLDER}"
  ${EndIf}
FunctionEnd

Function ScopePage
  !insertmacro MUI_HEADER_TEXT "Для кого установить" "Выберите, кто сможет запускать программу."
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateRadioButton} 0 10u 100% 12u "Для всех пользователей этого компьютера (нужны права администратора)"
  Pop $RadioAll
  ${NSD_CreateRadioButton} 0 30u 100% 12u "Только для меня"
  Pop $RadioUser
  ${If} $Administrator == 0
    EnableWindow $RadioAll 0
  ${EndIf}
  ${If} $AllUsers == 1
    ${NSD_Check} $RadioAll
  ${Else}
    ${NSD_Check} $RadioUser
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function ScopePageLeave
  ${NSD_GetState} $RadioAll $0
  ${If} $0 == ${BST_CHECKED}
    StrCpy $AllUsers 1
  ${Else}
    StrCpy $AllUsers 0
  ${EndIf}
  Call UseScope
FunctionEnd

!ifdef PROGRAM64
Section "-64-bit program" Program64Section
  SetOutPath "$INSTDIR"
  File "/oname=limaris.exe" "${PROGRAM64}"
SectionEnd
!endif

!ifdef PROGRAM32
Section "-32-bit program" Program32Section
  SetOutPath "$INSTDIR"
  File "/oname=limaris.exe" "${PROGRAM32}"
SectionEnd
!endif

Section
  SetOutPath "$INSTDIR"
  File "/oname=LICENSE.txt" "${LICENSE}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  CreateShortcut "$SMPROGRAMS\${DISPLAY_NAME}.lnk" "$INSTDIR\limaris.exe" "" \
      "$INSTDIR\limaris.exe" 0 SW_SHOWNORMAL "" "Тренажёр перевода чисел"

  ; HKLM for all users, HKCU for one: SHCTX follows SetShellVarContext.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" DisplayName "${DISPLAY_NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" Publisher "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\limaris.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\Uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" NoModify 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" NoRepair 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" EstimatedSize $0
SectionEnd

Function .onInit
  StrCpy $Program64 0
  ${If} ${RunningX64}
    SetRegView 64
!ifdef PROGRAM64
    StrCpy $Program64 1
!endif
  ${Else}
!ifndef PROGRAM32
    MessageBox MB_ICONSTOP "Эта программа работает только в 64-разрядной Windows." /SD IDOK
    SetErrorLevel 1
    Quit
!endif
  ${EndIf}

  StrCpy $FolderGiven 0
  ${If} $INSTDIR != ""
    StrCpy $FolderGiven 1
  ${EndIf}

  StrCpy $Administrator 0
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 == "Admin"
    StrCpy $Administrator 1
  ${EndIf}

  ; An administrator installs for all users unless told otherwise; anyone else for himself.
  StrCpy $AllUsers $Administrator
  ${GetParameters} $1
  ClearErrors
  ${GetOptions} $1 "/AllUsers" $2
  ${IfNot} ${Errors}
    StrCpy $AllUsers 1
  ${EndIf}
  ClearErrors
  ${GetOptions} $1 "/CurrentUser" $2
  ${IfNot} ${Errors}
    StrCpy $AllUsers 0
  ${EndIf}

  ; Only the program that is installed counts in the space needed.
  ${If} $Program64 == 1
!ifdef PROGRAM32
    !insertmacro UnselectSection ${Program32Section}
!endif
  ${Else}
!ifdef PROGRAM64
    !insertmacro UnselectSection ${Program64Section}
!endif
  ${EndIf}

  ${If} $AllUsers == 1
  ${AndIf} $Administrator == 0
    MessageBox MB_ICONSTOP "Установка для всех пользователей требует прав администратора. \
        Запустите установку от имени администратора или выберите установку только для себя." /SD IDOK
    ${If} ${Silent}
      SetErrorLevel ${ERROR_ELEVATION_REQUIRED}
      Quit
    ${EndIf}
    StrCpy $AllUsers 0
  ${EndIf}
  Call UseScope
FunctionEnd

; The uninstaller removes what the installer of its own folder made: for all users when the
; machine's uninstall entry names this folder, otherwise for the user who runs it.
Function un.onInit
  ${If} ${RunningX64}
    SetRegView 64
  ${EndIf}
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" InstallLocation
  ${If} $0 == $INSTDIR
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd

Section Uninstall
  Delete "$SMPROGRAMS\${DISPLAY_NAME}.lnk"
  Delete "$INSTDIR\limaris.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" InstallLocation
  ${If} $0 == $INSTDIR
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ${EndIf}
SectionEnd

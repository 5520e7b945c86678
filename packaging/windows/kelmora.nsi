; The Windows setup, kelmora-VERSION-setup.exe, made by the target
; windows_setup with makensis, which defines VERSION, PROGRAMS (the folder of
; kelmora.exe and kelmora-convert.exe), SOURCE (the project), ICON and SETUP
; (the file to make).
;
; It installs for the current user into %LOCALAPPDATA%\Programs\Kelmora and
; asks for no elevation. Started as administrator, it offers to install for
; all users into Program Files instead. /S installs and uninstalls silently
; (for the current user; /AllUsers as administrator for all users).

; A 64-bit setup for the 64-bit programs: it sees the registry and Program
; Files as they do, and runs where only 64-bit programs can (Debian's wine64).
Target amd64-unicode
SetCompressor /SOLID lzma

!define PRODUCT Kelmora
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define APPLICATION_KEY "Software\Classes\Applications\kelmora.exe"
!define PROGID Kelmora.ChartFile
!define PROGID_KEY "Software\Classes\${PROGID}"
; Where the window remembers its options and the output folder chosen.
!define SETTINGS_KEY "Software\${PRODUCT}"

; MultiUser's all-users choice needs an elevated process; defining
; MULTIUSER_EXECUTIONLEVEL_ALLUSERS by hand keeps the choice while the
; manifest asks for no elevation (Standard), so a user who is not an
; administrator is never asked, and per-user stays the default.
!define MULTIUSER_EXECUTIONLEVEL Standard
!define MULTIUSER_EXECUTIONLEVEL_ALLUSERS
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR ${PRODUCT}
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME InstallLocation
!define MULTIUSER_MUI
!include MultiUser.nsh
!include MUI2.nsh

Name "${PRODUCT} ${VERSION}"
OutFile "${SETUP}"
BrandingText "${PRODUCT} ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\kelmora.exe"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!define MUI_UNCONFIRMPAGE_TEXT_TOP "Kelmora will be removed from the folder below. The files it converted stay: those in this folder, and those in the output folder chosen in Kelmora."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE English

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd

; The uninstaller is told the install mode on its command line (see
; UninstallString), so it cleans the registry root the setup wrote.
Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

; Explorer learns of the new "Open with" entries at once.
!macro NotifyAssociationsChanged
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
!macroend

!macro OfferToOpen EXTENSION
  WriteRegNone SHCTX "Software\Classes\${EXTENSION}\OpenWithProgids" "${PROGID}"
  WriteRegStr SHCTX "${APPLICATION_KEY}\SupportedTypes" "${EXTENSION}" ""
!macroend

!macro StopOfferingToOpen EXTENSION
  DeleteRegValue SHCTX "Software\Classes\${EXTENSION}\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty SHCTX "Software\Classes\${EXTENSION}\OpenWithProgids"
  DeleteRegKey /ifempty SHCTX "Software\Classes\${EXTENSION}"
!macroend

Section
  SetOutPath "$INSTDIR"
  File "${PROGRAMS}/kelmora.exe"
  File "${PROGRAMS}/kelmora-convert.exe"
  File "${SOURCE}/README.md"
  File "/oname=LICENSE-cctz.txt" "${CCTZ_LICENSE}"
  SetOutPath "$INSTDIR\samples"
  File "${SOURCE}/samples/*.*"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\kelmora.exe"

  WriteRegStr SHCTX "${UNINSTALL_KEY}" DisplayName "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" Publisher "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\kelmora.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" NoModify 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" NoRepair 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" EstimatedSize $0

  ; Kelmora is offered in "Open with" for its inputs, never made their
  ; default program: the extensions' own default value is left alone.
  WriteRegStr SHCTX "${PROGID_KEY}" "" "Astrology chart file"
  WriteRegStr SHCTX "${PROGID_KEY}\DefaultIcon" "" "$INSTDIR\kelmora.exe,0"
  WriteRegStr SHCTX "${PROGID_KEY}\shell\open\command" "" '"$INSTDIR\kelmora.exe" "%1"'
  WriteRegStr SHCTX "${APPLICATION_KEY}" FriendlyAppName "${PRODUCT}"
  WriteRegStr SHCTX "${APPLICATION_KEY}\shell\open\command" "" '"$INSTDIR\kelmora.exe" "%1"'
  !insertmacro OfferToOpen .aaf
  !insertmacro OfferToOpen .qck
  !insertmacro OfferToOpen .hor
  !insertmacro NotifyAssociationsChanged
SectionEnd

; Removes what the setup put there, by name: outputs the window wrote beside
; the program stay, and with them the folder; the user is told which folders
; hold them. The window's remembered settings go.
Section Uninstall
  ReadRegStr $0 HKCU "${SETTINGS_KEY}" OutputFolder
  !insertmacro StopOfferingToOpen .aaf
  !insertmacro StopOfferingToOpen .qck
  !insertmacro StopOfferingToOpen .hor
  DeleteRegKey SHCTX "${APPLICATION_KEY}"
  DeleteRegKey SHCTX "${PROGID_KEY}"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  !insertmacro NotifyAssociationsChanged

  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\kelmora.exe"
  Delete "$INSTDIR\kelmora-convert.exe"
  Delete "$INSTDIR\README.md"
  Delete "$INSTDIR\LICENSE-cctz.txt"
  Delete "$INSTDIR\samples\*.*"
  RMDir "$INSTDIR\samples"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${SETTINGS_KEY}"

  ; $1 gathers the folders that still hold converted files, a line each:
  ; the installed folder, which the window writes into by default, the
  ; documents folder's Kelmora, where it writes when it cannot, and the
  ; output folder the user chose.
  StrCpy $1 ""
  IfFileExists "$INSTDIR\*.*" 0 documents
    StrCpy $1 "$\r$\n$INSTDIR"
  documents:
  IfFileExists "$DOCUMENTS\Kelmora\*.*" 0 chosen
    StrCpy $1 "$1$\r$\n$DOCUMENTS\Kelmora"
  chosen:
  StrCmp $0 "" tell
  StrCmp $0 "$INSTDIR" tell
  StrCmp $0 "$DOCUMENTS\Kelmora" tell
    StrCpy $1 "$1$\r$\n$0"
  tell:
  StrCmp $1 "" done
    DetailPrint "The converted files stay in:$1"
    MessageBox MB_OK|MB_ICONINFORMATION "Kelmora is removed. The files it converted stay in:$1" /SD IDOK
  done:
SectionEnd

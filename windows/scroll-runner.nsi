; The Windows installer: ScrollRunner-<version>-setup.exe, made by
; windows/make-installer.sh with Debian's makensis. It installs the game's
; folder for the current user, without administrator rights, into
; %LOCALAPPDATA%\Programs\ScrollRunner, with a Start-menu entry, an optional
; desktop shortcut, the game's records (.keys) opening with the game, and an
; uninstaller listed among the installed apps.
;
; The uninstaller removes exactly the files and folders this installer wrote,
; never a folder's other contents: the player's settings, records and best
; run live in the folder SDL names for the game's preferences
; (%APPDATA%\scroll-runner), which it never touches.
;
; Silent use: setup.exe /S [/DESKTOP] [/D=FOLDER] installs (the desktop
; shortcut only with /DESKTOP); "uninstall.exe" /S removes.
;
; Defined by make-installer.sh: VERSION (as the zip's name has it),
; VERSION_QUAD (four numbers, for the file's properties), FILES_NSH (the
; macros that install and remove the game folder's files), ICON, SIZE_KB
; (the folder's size) and OUT_FILE.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include /CHARSET=UTF8 "${FILES_NSH}"

!define NAME "Scroll Runner"
!define PUBLISHER "Scroll Runner developers"
!define GAME_EXE "scroll-runner.exe"
!define UNINSTALLER "uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ScrollRunner"
; The record type, and the name Windows knows it by.
!define RECORD_EXT ".keys"
!define RECORD_PROGID "ScrollRunner.Record"
!define CLASSES "Software\Classes"

Name "${NAME}"
OutFile "${OUT_FILE}"
InstallDir "$LOCALAPPDATA\Programs\ScrollRunner"
; A second install goes where the first one went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${NAME} ${VERSION}"

VIProductVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=0 "ProductName" "${NAME}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${NAME} ${VERSION} setup"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${PUBLISHER}, MIT licence"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_SMALLDESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\${GAME_EXE}"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The game speaks both; the installer takes the one Windows is set to.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

LangString GameSection ${LANG_ENGLISH} "Scroll Runner"
LangString GameSection ${LANG_JAPANESE} "スクロールランナー"
LangString GameText ${LANG_ENGLISH} "The game, its Start-menu entry, and its records (.keys) opening with it."
LangString GameText ${LANG_JAPANESE} "ゲーム本体、スタートメニューの項目、記録ファイル (.keys) の関連付け。"
LangString DesktopSection ${LANG_ENGLISH} "Desktop shortcut"
LangString DesktopSection ${LANG_JAPANESE} "デスクトップのショートカット"
LangString DesktopText ${LANG_ENGLISH} "A shortcut to the game on the desktop."
LangString DesktopText ${LANG_JAPANESE} "デスクトップにゲームのショートカットを置きます。"
LangString RecordType ${LANG_ENGLISH} "Scroll Runner record"
LangString RecordType ${LANG_JAPANESE} "スクロールランナーの記録"

; An earlier install, wherever it is, removes its own files first, so no file
; that this version no longer has stays behind.
Function RemoveEarlierInstall
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\${UNINSTALLER}"
    ; _?= runs it in place and waits for it; it leaves itself behind.
    ExecWait '"$0\${UNINSTALLER}" /S _?=$0'
    Delete "$0\${UNINSTALLER}"
    RMDir "$0"
  ${EndIf}
FunctionEnd

Section "!$(GameSection)" SectionGame
  SectionIn RO
  Call RemoveEarlierInstall
  !insertmacro InstallGameFiles
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\${GAME_EXE}" "" "$INSTDIR\${GAME_EXE}" 0

  ; Among the installed apps, for this user.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${GAME_EXE},0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1

  ; A double-click on a record watches it: "scroll-runner.exe RECORD".
  WriteRegStr HKCU "${CLASSES}\${RECORD_PROGID}" "" "$(RecordType)"
  WriteRegStr HKCU "${CLASSES}\${RECORD_PROGID}\DefaultIcon" "" "$INSTDIR\${GAME_EXE},0"
  WriteRegStr HKCU "${CLASSES}\${RECORD_PROGID}\shell\open\command" "" \
    '"$INSTDIR\${GAME_EXE}" "%1"'
  WriteRegStr HKCU "${CLASSES}\${RECORD_EXT}" "" "${RECORD_PROGID}"
  WriteRegStr HKCU "${CLASSES}\${RECORD_EXT}" "Content Type" "application/x-scroll-runner-record"
  WriteRegStr HKCU "${CLASSES}\${RECORD_EXT}" "PerceivedType" "text"
  WriteRegStr HKCU "${CLASSES}\${RECORD_EXT}\OpenWithProgids" "${RECORD_PROGID}" ""
  ; SHCNE_ASSOCCHANGED: Explorer shows the records with their new icon at once.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section /o "$(DesktopSection)" SectionDesktop
  CreateShortcut "$DESKTOP\${NAME}.lnk" "$INSTDIR\${GAME_EXE}" "" "$INSTDIR\${GAME_EXE}" 0
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionGame} "$(GameText)"
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionDesktop} "$(DesktopText)"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; A silent install makes the desktop shortcut only when asked: /DESKTOP.
Function .onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/DESKTOP" $1
  ${IfNot} ${Errors}
    SectionSetFlags ${SectionDesktop} ${SF_SELECTED}
  ${EndIf}
FunctionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${NAME}.lnk"
  Delete "$DESKTOP\${NAME}.lnk"

  ; The record type goes; .keys keeps any other program's claim on it.
  DeleteRegKey HKCU "${CLASSES}\${RECORD_PROGID}"
  DeleteRegValue HKCU "${CLASSES}\${RECORD_EXT}\OpenWithProgids" "${RECORD_PROGID}"
  DeleteRegKey /ifempty HKCU "${CLASSES}\${RECORD_EXT}\OpenWithProgids"
  ReadRegStr $0 HKCU "${CLASSES}\${RECORD_EXT}" ""
  ${If} $0 == "${RECORD_PROGID}"
    DeleteRegValue HKCU "${CLASSES}\${RECORD_EXT}" ""
    DeleteRegValue HKCU "${CLASSES}\${RECORD_EXT}" "Content Type"
    DeleteRegValue HKCU "${CLASSES}\${RECORD_EXT}" "PerceivedType"
  ${EndIf}
  DeleteRegKey /ifempty HKCU "${CLASSES}\${RECORD_EXT}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  DeleteRegKey HKCU "${UNINSTALL_KEY}"

  ; Only what the installer wrote; a folder keeps anything else put in it.
  !insertmacro RemoveGameFiles
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
SectionEnd

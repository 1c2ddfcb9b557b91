; The Windows installer: both programs, the colour bar's font, the manual
; pages and the licences in Program Files, a Start-menu entry for the
; viewer, and an uninstaller in Add/Remove Programs that takes all of it
; away again. /S installs and uninstalls silently.
; scripts/windows/package.sh runs it as
;   makensis -DVERSION=0.1 -DVERSION_NUMBERS=0.1.0.0 -DFILES=files.nsh
;            -DOUTFILE=setup.exe [-DICON=x.ico]
; where files.nsh defines the macros TV_INSTALL_FILES and TV_UNINSTALL_FILES,
; one list of the files for both ways.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include FileFunc.nsh
!include "${FILES}"

!define PRODUCT "Tessellavoraquinth"
!define VIEWER "tessellavoraquinth.exe"
!define UNINSTALLER "uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
; A new version goes where the last one is.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
!ifdef ICON
Icon "${ICON}"
UninstallIcon "${ICON}"
!endif

; The installer's version record, as the programs have theirs.
VIProductVersion "${VERSION_NUMBERS}"
VIFileVersion "${VERSION_NUMBERS}"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "CompanyName" "The ${PRODUCT} developers"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright 2026 The ${PRODUCT} developers"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; For every user: the Start-menu entry in the common Programs folder, the
; key in the 64-bit view of HKLM.
Function .onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Function un.onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Section
  ; Installed before into another folder: that copy goes first, through its
  ; own uninstaller (which waits, run in place), so one copy stays.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  StrCmp $0 "" install
  StrCmp $0 $INSTDIR install
  IfFileExists "$0\${UNINSTALLER}" 0 install
  ExecWait '"$0\${UNINSTALLER}" /S _?=$0'
  Delete "$0\${UNINSTALLER}"
  RMDir "$0"
install:
  !insertmacro TV_INSTALL_FILES
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  ; The viewer starts in its own folder, with its own icon.
  SetOutPath "$INSTDIR"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\${VIEWER}" "" "$INSTDIR\${VIEWER}" 0 \
    SW_SHOWNORMAL "" "Draw z = f(x, y, t) as a lit 3D surface that moves in time"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The ${PRODUCT} developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$\"$INSTDIR\${VIEWER}$\",0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\${UNINSTALLER}$\""
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\${UNINSTALLER}$\" /S"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section Uninstall
  Delete "${SHORTCUT}"
  ; Only the files the installer put there: a folder the user chose keeps
  ; whatever else is in it.
  !insertmacro TV_UNINSTALL_FILES
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

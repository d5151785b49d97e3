; The setup program: installs for the current user, without administrator rights, into
; %LOCALAPPDATA%\Programs\Knuexeln-Maker, with a Start-menu entry, an entry in "Apps & Features"
; and .wbu files opening in the program. /S installs and uninstalls silently.
; makensis -INPUTCHARSET UTF8 -DVERSION=… -DQUELLE=folder -DDATEIEN=list.nsh -DAUSGABE=setup.exe
; DATEIEN lists Delete and RMDir lines for what QUELLE holds: the uninstaller removes exactly
; what was installed, never a folder the user chose with files of their own in it.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define PROGRAMM "Knüxeln-Maker"
!define EXE "knuexeln-maker.exe"
!define DEINSTALLATION "Software\Microsoft\Windows\CurrentVersion\Uninstall\knuexeln-maker"
!define DATEITYP "KnuexelnMaker.Backup"

Name "${PROGRAMM} ${VERSION}"
OutFile "${AUSGABE}"
InstallDir "$LOCALAPPDATA\Programs\Knuexeln-Maker"
InstallDirRegKey HKCU "${DEINSTALLATION}" "InstallLocation"

!include "MUI2.nsh"
!define MUI_ICON "${QUELLE}\knuexeln-maker.ico"
!define MUI_UNICON "${QUELLE}\knuexeln-maker.ico"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductName" "${PROGRAMM}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileDescription" "${PROGRAMM} Setup"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductVersion" "${VERSION}"

Section
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    File /r "${QUELLE}\*.*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\${PROGRAMM}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0

    WriteRegStr HKCU "${DEINSTALLATION}" "DisplayName" "${PROGRAMM}"
    WriteRegStr HKCU "${DEINSTALLATION}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${DEINSTALLATION}" "DisplayIcon" "$INSTDIR\${EXE},0"
    WriteRegStr HKCU "${DEINSTALLATION}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${DEINSTALLATION}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${DEINSTALLATION}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${DEINSTALLATION}" "NoModify" 1
    WriteRegDWORD HKCU "${DEINSTALLATION}" "NoRepair" 1
    WriteRegDWORD HKCU "${DEINSTALLATION}" "EstimatedSize" ${GROESSE_KB}

    ; A backup opened from Explorer is given to the program as its first argument.
    WriteRegStr HKCU "Software\Classes\.wbu" "" "${DATEITYP}"
    WriteRegStr HKCU "Software\Classes\${DATEITYP}" "" "${PROGRAMM} Backup"
    WriteRegStr HKCU "Software\Classes\${DATEITYP}\DefaultIcon" "" "$INSTDIR\${EXE},0"
    WriteRegStr HKCU "Software\Classes\${DATEITYP}\shell\open\command" "" '"$INSTDIR\${EXE}" "%1"'
    WriteRegStr HKCU "Software\Classes\Applications\${EXE}\SupportedTypes" ".wbu" ""
    ; SHCNE_ASSOCCHANGED: Explorer shows the new icon and opener at once.
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    !include "${DATEIEN}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    ; Made by the first per-user install; removed only while empty.
    RMDir "$LOCALAPPDATA\Programs"
    Delete "$SMPROGRAMS\${PROGRAMM}.lnk"

    ; The extension only while it is still ours: another program may have taken it since.
    ReadRegStr $0 HKCU "Software\Classes\.wbu" ""
    StrCmp $0 "${DATEITYP}" 0 +2
    DeleteRegKey HKCU "Software\Classes\.wbu"
    DeleteRegKey HKCU "Software\Classes\${DATEITYP}"
    DeleteRegKey HKCU "Software\Classes\Applications\${EXE}"
    DeleteRegKey HKCU "${DEINSTALLATION}"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

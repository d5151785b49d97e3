; The setup program: installs for the current user, without administrator rights, into
; %LOCALAPPDATA%\Programs\Knuexeln-Maker, with a Start-menu entry, an entry in "Apps & Features"
; and .wbu files opening in the program. /S installs and uninstalls silently; uninstall.exe
; /S /PASSWOERTER also removes the saved passwords, which a silent run otherwise keeps.
; makensis -INPUTCHARSET UTF8 -DVERSION=… -DQUELLE=folder -DDATEIEN=list.nsh
;          -DANGABEN=setup-angaben.nsh -DAUSGABE=setup.exe -DGROESSE_KB=…
; ANGABEN, from the build: HERAUSGEBER, COPYRIGHT and the folder of the pages' pictures, BILDER.
; DATEIEN holds two macros, Dateien and Ordner: Delete and RMDir lines for what QUELLE holds. The
; uninstaller removes exactly what was installed, never a folder the user chose with files of
; their own in it.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define PROGRAMM "Knüxeln-Maker"
!define EXE "knuexeln-maker.exe"
!define DEINSTALLATION "Software\Microsoft\Windows\CurrentVersion\Uninstall\knuexeln-maker"
!define DATEITYP "KnuexelnMaker.Backup"
; What the program names its entries in the Credential Manager.
!define PASSWORTFILTER "knuexeln-maker/*"

Name "${PROGRAMM} ${VERSION}"
OutFile "${AUSGABE}"
InstallDir "$LOCALAPPDATA\Programs\Knuexeln-Maker"
InstallDirRegKey HKCU "${DEINSTALLATION}" "InstallLocation"
BrandingText "${PROGRAMM} ${VERSION}"

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "${DATEIEN}"
!include "${ANGABEN}"

!define MUI_ICON "${QUELLE}\knuexeln-maker.ico"
!define MUI_UNICON "${QUELLE}\knuexeln-maker.ico"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${BILDER}\willkommen.bmp"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${BILDER}\willkommen.bmp"
!define MUI_HEADERIMAGE
!define MUI_HEADERIMAGE_RIGHT
!define MUI_HEADERIMAGE_BITMAP "${BILDER}\kopf.bmp"
!define MUI_HEADERIMAGE_UNBITMAP "${BILDER}\kopf.bmp"
!define MUI_ABORTWARNING

!define MUI_WELCOMEPAGE_TITLE "Willkommen beim ${PROGRAMM} ${VERSION}"
!define MUI_WELCOMEPAGE_TEXT "Der ${PROGRAMM} schreibt das Würfelskript für euren \
    Counter-Strike-Source-Server.$\r$\n$\r$\nDas Setup installiert ihn für Ihr Benutzerkonto, \
    ohne Administratorrechte. Läuft der ${PROGRAMM} gerade, bietet es an, ihn zu beenden.\
    $\r$\n$\r$\nKlicken Sie auf Weiter, um fortzufahren."
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_HEADER_TEXT "Lizenzhinweise"
!define MUI_PAGE_HEADER_SUBTEXT "Der ${PROGRAMM} und was er mitbringt"
!define MUI_LICENSEPAGE_TEXT_TOP "Der ${PROGRAMM} und die Bibliotheken, die er mitbringt:"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Die Lizenztexte liegen nach der Installation im Ordner \
    $\"lizenzen$\" des Programms."
!define MUI_LICENSEPAGE_BUTTON "&Weiter >"
!insertmacro MUI_PAGE_LICENSE "${QUELLE}\lizenzen\LIESMICH.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "Der ${PROGRAMM} ist installiert"
!define MUI_FINISHPAGE_TEXT "Sie finden ihn im Startmenü unter $\"${PROGRAMM}$\"; \
    .wbu-Backups öffnen sich mit einem Doppelklick in ihm."
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!define MUI_FINISHPAGE_RUN_TEXT "${PROGRAMM} jetzt starten"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_UNPAGE_FINISH
!insertmacro MUI_LANGUAGE "German"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductName" "${PROGRAMM}"
VIAddVersionKey /LANG=${LANG_GERMAN} "CompanyName" "${HERAUSGEBER}"
VIAddVersionKey /LANG=${LANG_GERMAN} "LegalCopyright" "${COPYRIGHT}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileDescription" "${PROGRAMM} Setup"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductVersion" "${VERSION}"

; $0: the first of the folder's programs that still runs, or empty. A running program's file
; cannot be opened for writing on Windows.
!macro Belegt DATEI
    IfFileExists "$INSTDIR\${DATEI}" 0 belegt_${DATEI}_frei
    ClearErrors
    FileOpen $1 "$INSTDIR\${DATEI}" a
    IfErrors 0 belegt_${DATEI}_offen
    StrCmp $0 "" 0 belegt_${DATEI}_frei
    StrCpy $0 "${DATEI}"
    Goto belegt_${DATEI}_frei
    belegt_${DATEI}_offen:
    FileClose $1
    belegt_${DATEI}_frei:
!macroend

; Ends the installed program before its files are replaced or removed: asks first, closes its
; windows as Windows' own "taskkill" does (the program ends as on its close box) and waits for
; it. What will not end leaves everything as it is.
!macro LaufendeBeenden UN
Function ${UN}laufendeBeenden
    StrCpy $2 0
    nochmal:
    StrCpy $0 ""
    !insertmacro Belegt knuexeln-maker.exe
    !insertmacro Belegt knuexeln-cli.exe
    !insertmacro Belegt knuexeln-download.exe
    !insertmacro Belegt knuexeln-upload.exe
    StrCmp $0 "" fertig
    IntCmp $2 0 0 warten warten
    IfSilent beenden
    MessageBox MB_OKCANCEL|MB_ICONEXCLAMATION "Der ${PROGRAMM} läuft noch ($0).$\r$\n$\r$\n\
        »OK« beendet ihn, »Abbrechen« bricht ab, ohne etwas zu ändern." IDOK beenden
    Goto aufgeben
    beenden:
    nsExec::Exec '"$SYSDIR\taskkill.exe" /IM ${EXE}'
    Pop $1
    warten:
    IntOp $2 $2 + 1
    ; Ten seconds for the program and the helpers it started.
    IntCmp $2 20 0 0 laeuftWeiter
    Sleep 500
    Goto nochmal
    laeuftWeiter:
    IfSilent aufgeben
    MessageBox MB_RETRYCANCEL|MB_ICONSTOP "$0 läuft noch und lässt sich nicht beenden. Beenden \
        Sie ihn bitte selbst (im Task-Manager), dann »Wiederholen«." IDRETRY 0 IDCANCEL aufgeben
    StrCpy $2 1
    Goto nochmal
    aufgeben:
    SetErrorLevel 2
    Quit
    fertig:
FunctionEnd
!macroend
!insertmacro LaufendeBeenden ""
!insertmacro LaufendeBeenden "un."

Section
    SetShellVarContext current
    Call laufendeBeenden
    SetOutPath "$INSTDIR"
    File /r "${QUELLE}\*.*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\${PROGRAMM}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0

    WriteRegStr HKCU "${DEINSTALLATION}" "DisplayName" "${PROGRAMM}"
    WriteRegStr HKCU "${DEINSTALLATION}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${DEINSTALLATION}" "Publisher" "${HERAUSGEBER}"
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

; The passwords the program saved for its servers: removed after asking, or with /PASSWOERTER;
; a silent run without it keeps them, for a reinstall.
Function un.passwoerterEntfernen
    ${un.GetParameters} $0
    ClearErrors
    ${un.GetOptions} $0 "/PASSWOERTER" $1
    StrCpy $3 0
    IfErrors 0 +2
    StrCpy $3 1
    System::Call 'advapi32::CredEnumerateW(w "${PASSWORTFILTER}", i 0, *i .r1, *p .r2) i .r0'
    StrCmp $0 0 ende
    StrCmp $3 0 loeschen
    IfSilent frei
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "Der ${PROGRAMM} hat Passwörter für $1 \
        Server in der Windows-Anmeldeinformationsverwaltung gespeichert. Sollen sie auch \
        entfernt werden?" IDNO frei
    loeschen:
    StrCpy $3 0
    schleife:
    IntCmp $3 $1 frei 0 frei
    IntOp $4 $3 * 8
    IntPtrOp $4 $2 + $4
    ; CREDENTIALW: Flags, Type, TargetName.
    System::Call '*$4(p .r5)'
    System::Call '*$5(i, i .r6, w .r7)'
    System::Call 'advapi32::CredDeleteW(w r7, i r6, i 0)'
    IntOp $3 $3 + 1
    Goto schleife
    frei:
    System::Call 'advapi32::CredFree(p r2)'
    ende:
FunctionEnd

Section "Uninstall"
    SetShellVarContext current
    Call un.laufendeBeenden
    ClearErrors
    !insertmacro Dateien
    ; A file still held open stays: then so do the entry, the link and the uninstaller, and a
    ; second run finishes.
    IfErrors 0 entfernt
    SetErrorLevel 2
    IfSilent +2
    MessageBox MB_OK|MB_ICONSTOP "Einige Dateien in $INSTDIR sind noch geöffnet und blieben. \
        Schließen Sie die Programme, die sie nutzen, und deinstallieren Sie dann noch einmal."
    Abort
    entfernt:
    !insertmacro Ordner
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    ; Made by the first per-user install; removed only while empty.
    RMDir "$LOCALAPPDATA\Programs"
    Delete "$SMPROGRAMS\${PROGRAMM}.lnk"
    Call un.passwoerterEntfernen

    ; The extension only while it is still ours: another program may have taken it since.
    ReadRegStr $0 HKCU "Software\Classes\.wbu" ""
    StrCmp $0 "${DATEITYP}" 0 +2
    DeleteRegKey HKCU "Software\Classes\.wbu"
    DeleteRegKey HKCU "Software\Classes\${DATEITYP}"
    DeleteRegKey HKCU "Software\Classes\Applications\${EXE}"
    DeleteRegKey HKCU "${DEINSTALLATION}"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

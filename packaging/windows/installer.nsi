; SPDX-License-Identifier: MIT
; The per-user Windows installer, made by scripts/windows with
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0.0 -DSTAGE=folder -DICON=file.ico
;            -DOUTFILE=setup.exe -DUNINSTALL_LIST=file.nsh -DESTIMATED_SIZE=KiB
;            installer.nsi
; STAGE holds the files of the zip. UNINSTALL_LIST removes exactly those
; files and their folders (generated from STAGE), so that uninstalling never
; removes anything it did not install.
;
; The program reads and writes default.ini by the folder that --ini-folder
; names: the Start-menu shortcut and the Explorer verbs name
; %APPDATA%\Quillendar, which the installer makes and neither installing
; over it nor uninstalling touches. An Explorer verb starts the program in
; the folder clicked; without the option default.ini would land there.

Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel user

!include MUI2.nsh
!include LogicLib.nsh

!define PRODUCT "Quillendar"
!define PUBLISHER "The Quillendar developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillendar"
!define DIRECTORY_VERB "Software\Classes\Directory\shell\Quillendar"
!define BACKGROUND_VERB "Software\Classes\Directory\Background\shell\Quillendar"
!define SHORTCUT "$SMPROGRAMS\Quillendar フォルダ一括作成.lnk"
!define INI_FOLDER "$APPDATA\Quillendar"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Quillendar"
BrandingText "${PRODUCT} ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgram
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}/LICENSE.txt"
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_JAPANESE} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileDescription" "Quillendar フォルダ一括作成 セットアップ"
VIAddVersionKey /LANG=${LANG_JAPANESE} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "ProductVersion" "${VERSION}"

; The command that the shortcut, the verbs and the finish page start:
; default.ini in the folder of its own, the destination FOLDER.
!define PROGRAM_COMMAND '"$INSTDIR\quillendar.exe" --ini-folder "${INI_FOLDER}"'

Function StartProgram
    SetOutPath "${INI_FOLDER}"
    Exec '${PROGRAM_COMMAND} "$PROFILE"'
FunctionEnd

Section "Quillendar"
    ; The folder of default.ini must be a folder, not a link (a junction or
    ; a symbolic link) to somewhere else, whose files the program would
    ; then replace.
    System::Call 'kernel32::GetFileAttributesW(w "${INI_FOLDER}") i .r0'
    ${If} $0 <> -1
        IntOp $1 $0 & 0x410 ; FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY
        ${If} $1 <> 0x10
            MessageBox MB_ICONSTOP|MB_OK "${INI_FOLDER} がフォルダではないか、別の場所へのリンクです。インストールを中止します。" /SD IDOK
            Abort
        ${EndIf}
    ${EndIf}

    ; Over an older version: its own uninstaller removes its files first,
    ; so that nothing it had and this one has not stays behind. default.ini
    ; is not among them.
    ${If} ${FileExists} "$INSTDIR\uninstall.exe"
        ExecWait '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
    ${EndIf}

    SetOutPath "$INSTDIR"
    File /r "${STAGE}/*"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; The shortcut starts in the folder of default.ini, which SetOutPath
    ; makes, and names it too.
    SetOutPath "${INI_FOLDER}"
    CreateShortcut "${SHORTCUT}" "$INSTDIR\quillendar.exe" '--ini-folder "${INI_FOLDER}" "$PROFILE"' \
        "$INSTDIR\quillendar.exe" 0 SW_SHOWNORMAL "" "フォルダをまとめて作成します"

    ; Explorer's verb on a folder ("%1") and on a folder's background
    ; ("%V"). The background's %V of a drive is "C:\", and a backslash
    ; before the closing quote would escape it, so "\." follows: the program
    ; cleans it away.
    WriteRegStr HKCU "${DIRECTORY_VERB}" "" "ここにフォルダを一括作成"
    WriteRegStr HKCU "${DIRECTORY_VERB}" "Icon" '"$INSTDIR\quillendar.exe",0'
    WriteRegStr HKCU "${DIRECTORY_VERB}\command" "" '${PROGRAM_COMMAND} "%1"'
    WriteRegStr HKCU "${BACKGROUND_VERB}" "" "ここにフォルダを一括作成"
    WriteRegStr HKCU "${BACKGROUND_VERB}" "Icon" '"$INSTDIR\quillendar.exe",0'
    WriteRegStr HKCU "${BACKGROUND_VERB}\command" "" '${PROGRAM_COMMAND} "%V\."'

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Quillendar フォルダ一括作成"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\quillendar.exe",0'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${ESTIMATED_SIZE}
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    !include "${UNINSTALL_LIST}"
    Delete "$INSTDIR\uninstall.exe"
    ; Only when empty: whatever the user put there stays.
    RMDir "$INSTDIR"
    Delete "${SHORTCUT}"
    DeleteRegKey HKCU "${DIRECTORY_VERB}"
    DeleteRegKey HKCU "${BACKGROUND_VERB}"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

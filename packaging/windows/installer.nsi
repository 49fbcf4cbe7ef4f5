; SPDX-License-Identifier: MIT
; The per-user Windows installer, made by scripts/windows with
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0.0 -DSTAGE=folder -DICON=file.ico
;            -DOUTFILE=setup.exe -DUNINSTALL_LIST=file.nsh -DESTIMATED_SIZE=KiB
;            -DLICENSE=file.txt installer.nsi
; STAGE holds the files of the zip. UNINSTALL_LIST removes exactly those
; files and their folders (generated from STAGE), so that uninstalling never
; removes anything it did not install. LICENSE is the licence with each
; paragraph on one line, which the licence page wraps to its width.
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
!define DRIVE_VERB "Software\Classes\Drive\shell\Quillendar"
!define SHORTCUT "$SMPROGRAMS\Quillendar フォルダ一括作成.lnk"
!define DESKTOP_SHORTCUT "$DESKTOP\Quillendar フォルダ一括作成.lnk"
; What the running program holds (platform::markRunning).
!define RUNNING_MUTEX "Quillendar"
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
; NSIS's own welcome speaks of closing other programs to update system
; files; this install is the user's own and touches none.
!define MUI_WELCOMEPAGE_TEXT "Quillendar ${VERSION} をこのユーザーのためにインストールします。管理者の権限は要りません。Windows のファイルは変更しません。$\r$\n$\r$\n続けるには [次へ] をクリックしてください。"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_COMPONENTS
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

; Windows keeps the files of a running program locked: the installer and
; the uninstaller go on only once it has ended. Asked, the user ends it
; and retries, or cancels; silent, they wait a while and then fail.
!macro WAIT_FOR_THE_PROGRAM un
Function ${un}WaitForTheProgram
    StrCpy $R0 0
    ${Do}
        System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MUTEX}") p .r0'
        ${If} $0 = 0
            ${Break}
        ${EndIf}
        System::Call 'kernel32::CloseHandle(p r0)'
        ${If} ${Silent}
            IntOp $R0 $R0 + 1
            ${If} $R0 > 20
                SetErrorLevel 3
                Quit
            ${EndIf}
            Sleep 500
        ${Else}
            MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Quillendar を終了してから続けてください。" IDRETRY retry
            SetErrorLevel 1
            Quit
            retry:
        ${EndIf}
    ${Loop}
FunctionEnd
!macroend
!insertmacro WAIT_FOR_THE_PROGRAM ""
!insertmacro WAIT_FOR_THE_PROGRAM "un."

Function .onInit
    Call WaitForTheProgram
FunctionEnd

Function un.onInit
    Call un.WaitForTheProgram
FunctionEnd

Section "Quillendar（本体）" SectionProgram
    SectionIn RO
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
    ; The folder of default.ini, which the shortcuts start in and name.
    SetOutPath "${INI_FOLDER}"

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

Section "スタートメニューのショートカット" SectionShortcut
    SetOutPath "${INI_FOLDER}"
    CreateShortcut "${SHORTCUT}" "$INSTDIR\quillendar.exe" '--ini-folder "${INI_FOLDER}" "$PROFILE"' \
        "$INSTDIR\quillendar.exe" 0 SW_SHOWNORMAL "" "フォルダをまとめて作成します"
SectionEnd

; Explorer's entries on a folder ("%1"), on a folder's background ("%V")
; and on a drive in 「PC」 ("%1", its root). The background's %V of a drive
; and a drive's %1 are "C:\", and a backslash before the closing quote
; would escape it, so "\." follows: the program cleans it away. With
; several folders selected, Explorer starts one window for them all
; (MultiSelectModel Single), not one each.
!macro EXPLORER_ENTRY key argument
    WriteRegStr HKCU "${key}" "" "ここにフォルダを一括作成"
    WriteRegStr HKCU "${key}" "Icon" '"$INSTDIR\quillendar.exe",0'
    WriteRegStr HKCU "${key}" "MultiSelectModel" "Single"
    WriteRegStr HKCU "${key}\command" "" '${PROGRAM_COMMAND} "${argument}"'
!macroend
Section "エクスプローラーの「ここにフォルダを一括作成」" SectionExplorer
    !insertmacro EXPLORER_ENTRY "${DIRECTORY_VERB}" "%1"
    !insertmacro EXPLORER_ENTRY "${BACKGROUND_VERB}" "%V\."
    !insertmacro EXPLORER_ENTRY "${DRIVE_VERB}" "%1\."
SectionEnd

Section /o "デスクトップのショートカット" SectionDesktop
    SetOutPath "${INI_FOLDER}"
    CreateShortcut "${DESKTOP_SHORTCUT}" "$INSTDIR\quillendar.exe" '--ini-folder "${INI_FOLDER}" "$PROFILE"' \
        "$INSTDIR\quillendar.exe" 0 SW_SHOWNORMAL "" "フォルダをまとめて作成します"
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionProgram} "プログラムと、その DLL、説明書、ライセンス。"
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionShortcut} "スタートメニューの「Quillendar フォルダ一括作成」。"
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionExplorer} "フォルダ、フォルダの背景、「PC」のドライブを右クリックしたときの「ここにフォルダを一括作成」。"
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionDesktop} "デスクトップの「Quillendar フォルダ一括作成」。"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Section "Uninstall"
    !include "${UNINSTALL_LIST}"
    Delete "$INSTDIR\uninstall.exe"
    ; Only when empty: whatever the user put there stays.
    RMDir "$INSTDIR"
    Delete "${SHORTCUT}"
    Delete "${DESKTOP_SHORTCUT}"
    DeleteRegKey HKCU "${DIRECTORY_VERB}"
    DeleteRegKey HKCU "${BACKGROUND_VERB}"
    DeleteRegKey HKCU "${DRIVE_VERB}"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

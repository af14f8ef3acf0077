; VELAROLL-SETUP.EXE: installs the library and its resident host for the
; current user, without administrator rights, and writes the uninstaller.
;
;   makensis -DDIST=FOLDER -DOUTFILE=FILE velaroll.nsi
;     DIST     the folder holding the files to ship (the build's dist/)
;     OUTFILE  the setup program to write
;
; VELAROLL-SETUP.EXE /S and UNINSTALL.EXE /S run without a window. A host
; that is running is asked to end first (only when no settings dialog is
; open); when it stays, nothing is changed: the interactive forms say why
; and offer to retry, the silent forms abort (exit code 2).
; The user's configuration file, %APPDATA%\VELAROLL\VELAROLL.INI, which the
; host makes from the sample on its first start, is never written here; the
; interactive uninstaller asks whether to remove it.

Unicode true
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include Sections.nsh

!define PRODUCT "VELAROLL"
!define VERSION "1.0.0"
!define HOST "VELAHOST.EXE"
!define HOST_CLASS "VelaHostWindow"
; The resident host's window bears this text; a 64-bit twin host's window,
; of the same class, is ended by the host that started it.
!define HOST_TITLE "VelaHostResident"
; The resident host's single-instance mutex (a name of its own namespace).
!define HOST_MUTEX "VelaHostResident"
!define UNINSTALLER "UNINSTALL.EXE"
!define SHORTCUT "$SMPROGRAMS\VELAROLL.lnk"
; The value the host's own "start when I sign in" menu item writes too.
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define RUN_VALUE "VELAROLL"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\VELAROLL"
!define USER_CONFIG_FOLDER "$APPDATA\VELAROLL"
!define USER_CONFIG "$APPDATA\VELAROLL\VELAROLL.INI"
; How long a host asked to end may take to go.
!define HOST_END_MILLISECONDS 10000
!define SYNCHRONIZE 0x00100000

; The program files, installed into and removed from $INSTDIR: one line
; each. The build reads this list for the files the setup program depends on.
!macro ProgramFiles ACTION
  !insertmacro ${ACTION} VELAROLL.DLL
  !insertmacro ${ACTION} VELAHOST.EXE
  !insertmacro ${ACTION} VELARO64.DLL
  !insertmacro ${ACTION} VELAHO64.EXE
  !insertmacro ${ACTION} VELAROLL.HLP
  !insertmacro ${ACTION} VELAROLL.CHM
  !insertmacro ${ACTION} VELAROLL.INI
!macroend
!macro InstallFile NAME
  Push "$INSTDIR\${NAME}"
  Call RemoveOrMoveAside
  File "${DIST}/${NAME}"
!macroend
!macro RemoveFile NAME
  Push "$INSTDIR\${NAME}"
  Call un.RemoveOrMoveAside
!macroend

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\VELAROLL"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1041 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1041 "CompanyName" "${PRODUCT}"
VIAddVersionKey /LANG=1041 "FileDescription" "${PRODUCT} セットアップ"
VIAddVersionKey /LANG=1041 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "LegalCopyright" "${PRODUCT}"

!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

; Asks the running host, if any, to end, and waits for its process to go.
; $0 is 1 when no host runs any more, 0 when it stays (a settings dialog is
; open). A host asked to close while a dialog is open would end on its own
; once the dialog closes, after a setup that gave up: so the installed
; library's QueryEnd is asked first, and the host only when it allows.
!macro EndRunningHostFunction PREFIX
Function ${PREFIX}EndRunningHost
  Push $1
  Push $2
  Push $3
  StrCpy $0 1
  ; A host just started holds its single-instance mutex before its window
  ; exists; files replaced then would be loaded by its hook into programs
  ; without the settings it read. So the window is waited for while the
  ; mutex is there; a host that shows none is taken for one that stays.
  StrCpy $2 0
  ${Do}
    FindWindow $1 "${HOST_CLASS}" "${HOST_TITLE}"
    ${If} $1 <> 0
      ${Break}
    ${EndIf}
    System::Call "kernel32::OpenMutexW(i ${SYNCHRONIZE}, i 0, w '${HOST_MUTEX}') p .r3"
    ${If} $3 P= 0
      ${Break}
    ${EndIf}
    System::Call "kernel32::CloseHandle(p r3)"
    ${If} $2 >= ${HOST_END_MILLISECONDS}
      StrCpy $0 0
      ${Break}
    ${EndIf}
    Sleep 100
    IntOp $2 $2 + 100
  ${Loop}
  ${If} $1 <> 0
    System::Call "kernel32::LoadLibraryW(w '$INSTDIR\VELAROLL.DLL') p .r2"
    ${If} $2 P<> 0
      System::Call "kernel32::GetProcAddress(p r2, m 'QueryEnd') p .r3"
      ${If} $3 P<> 0
        System::Call "::$3() i .r0"
      ${EndIf}
      System::Call "kernel32::FreeLibrary(p r2)"
    ${EndIf}
  ${EndIf}
  ${If} $1 <> 0
  ${AndIf} $0 = 1
    System::Call "user32::GetWindowThreadProcessId(p r1, *i .r2) i"
    System::Call "kernel32::OpenProcess(i ${SYNCHRONIZE}, i 0, i r2) p .r3"
    System::Call "user32::PostMessageW(p r1, i ${WM_CLOSE}, p 0, p 0) i"
    ${If} $3 P<> 0
      System::Call "kernel32::WaitForSingleObject(p r3, i ${HOST_END_MILLISECONDS}) i .r2"
      System::Call "kernel32::CloseHandle(p r3)"
      ${IfNot} $2 = 0
        StrCpy $0 0
      ${EndIf}
    ${Else}
      StrCpy $0 0
    ${EndIf}
  ${EndIf}
  Pop $3
  Pop $2
  Pop $1
FunctionEnd
!macroend
!insertmacro EndRunningHostFunction ""
!insertmacro EndRunningHostFunction "un."

; Deletes the file whose path is on the stack. A library that processes
; still map after the host has ended (the hook left them, but they unload
; it only later) cannot be deleted or written: it is moved to a new name in
; the temporary folder instead, which a mapped file allows.
!macro RemoveOrMoveAsideFunction PREFIX
Function ${PREFIX}RemoveOrMoveAside
  Exch $0
  Push $1
  Delete "$0"
  ${If} ${FileExists} "$0"
    GetTempFileName $1
    Delete "$1"
    Rename "$0" "$1"
  ${EndIf}
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro RemoveOrMoveAsideFunction ""
!insertmacro RemoveOrMoveAsideFunction "un."

; Ends the running host before files change: retried as long as the user
; asks, aborted (nothing changed yet) otherwise and always when silent.
!macro EndHostOrAbort PREFIX
  ${Do}
    Call ${PREFIX}EndRunningHost
    ${If} $0 = 1
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "${PRODUCT} の設定ダイアログが開いているため、${PRODUCT} を終了できません。$\r$\n設定ダイアログを閉じてから [再試行] を押してください。" \
      /SD IDCANCEL IDRETRY +2
    Abort "${PRODUCT} を終了できませんでした。設定ダイアログが開いています。"
  ${Loop}
!macroend

Section "-${PRODUCT}" SectionProgram
  !insertmacro EndHostOrAbort ""
  SetOutPath "$INSTDIR"
  !insertmacro ProgramFiles InstallFile
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\${HOST}" "" "$INSTDIR\${HOST}" 0 SW_SHOWNORMAL "" \
    "${PRODUCT}: マウスホイールをすべてのプログラムで使えるようにします"
  ; The next section writes it again when it is chosen.
  DeleteRegValue HKCU "${RUN_KEY}" "${RUN_VALUE}"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${HOST}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "サインイン時に ${PRODUCT} を起動する" SectionRunAtSignIn
  WriteRegStr HKCU "${RUN_KEY}" "${RUN_VALUE}" '"$INSTDIR\${HOST}"'
SectionEnd

; The host runs from the end of every install, silent ones too: an upgrade
; ended the host that was running.
Section "-Start" SectionStart
  Exec '"$INSTDIR\${HOST}"'
SectionEnd

Function .onInit
  SetShellVarContext current
  ; An upgrade keeps the user's choice of starting at sign-in.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "UninstallString"
  ${If} $0 != ""
    ClearErrors
    ReadRegStr $0 HKCU "${RUN_KEY}" "${RUN_VALUE}"
    ${If} ${Errors}
      !insertmacro UnselectSection ${SectionRunAtSignIn}
    ${EndIf}
  ${EndIf}
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

Section "Uninstall"
  !insertmacro EndHostOrAbort "un."
  DeleteRegValue HKCU "${RUN_KEY}" "${RUN_VALUE}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  Delete "${SHORTCUT}"
  !insertmacro ProgramFiles RemoveFile
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  ${If} ${FileExists} "${USER_CONFIG}"
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
      "設定ファイル ${USER_CONFIG} も削除しますか?" /SD IDNO IDNO keepConfiguration
    Delete "${USER_CONFIG}"
    RMDir "${USER_CONFIG_FOLDER}"
  ${EndIf}
  keepConfiguration:
SectionEnd

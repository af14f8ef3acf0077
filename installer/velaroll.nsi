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
; and offer to retry, the silent forms abort (exit code 2). When a program
; file cannot be moved aside or written, nothing is changed, the host is
; started again and the setup program or the uninstaller aborts with exit
; code 3. UNINSTALL.EXE /S _?=FOLDER runs in place, so that its exit code
; is the outcome.
; The user's configuration file, %APPDATA%\VELAROLL\VELAROLL.INI, which the
; host makes from the sample on its first start, is never written here; the
; interactive uninstaller asks whether to remove it.

Unicode true
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma
; The files' own dates stay out of the setup program, which is then the
; same in every build of one commit.
SetDateSave off

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include Sections.nsh

; The product's name wherever the user reads it: captions, pages, the Start
; menu entry and the list of installed programs. Files, folders, registry
; keys and values keep VELAROLL.
!define PRODUCT "ヴェラロール"
; Who publishes it, as the list of installed programs and the version
; resource show it: the people who make it, under the product's name.
!define PUBLISHER "ヴェラロール開発チーム"
; The version, from the one header the binaries' version resources read.
!searchparse /file "${__FILEDIR__}/../res/version.h" "#define VERSION_MAJOR " VERSION_MAJOR
!searchparse /file "${__FILEDIR__}/../res/version.h" "#define VERSION_MINOR " VERSION_MINOR
!searchparse /file "${__FILEDIR__}/../res/version.h" "#define VERSION_PATCH " VERSION_PATCH
!define VERSION "${VERSION_MAJOR}.${VERSION_MINOR}.${VERSION_PATCH}"
!define HOST "VELAHOST.EXE"
!define HOST_CLASS "VelaHostWindow"
; The resident host's window bears this text; a 64-bit twin host's window,
; of the same class, is ended by the host that started it.
!define HOST_TITLE "VelaHostResident"
; The resident host's single-instance mutex (a name of its own namespace).
!define HOST_MUTEX "VelaHostResident"
!define UNINSTALLER "UNINSTALL.EXE"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
; The Start menu entry of the setup programs before the product's name was
; the Japanese one; an upgrade from them removes it.
!define EARLIER_SHORTCUT "$SMPROGRAMS\VELAROLL.lnk"
; The value the host's own "start when I sign in" menu item writes too.
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define RUN_VALUE "VELAROLL"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\VELAROLL"
!define USER_CONFIG_FOLDER "$APPDATA\VELAROLL"
!define USER_CONFIG "$APPDATA\VELAROLL\VELAROLL.INI"
; How long a host asked to end may take to go.
!define HOST_END_MILLISECONDS 10000
!define SYNCHRONIZE 0x00100000
; The host's "end now if you may" (WM_APP + 3): 1 when it ends, 0 when a
; settings dialog keeps it.
!define HOST_END_IF_ALLOWED 0x8003
!define SMTO_ABORTIFHUNG 2
!define HOST_ANSWER_MILLISECONDS 5000
; Exit code of a setup or uninstall that could not move or write a file.
!define EXIT_FILES_KEPT 3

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
; Each existing program file is first renamed within the install folder,
; which a file still mapped by programs allows; only when every rename
; worked are the new files written, and only when every write worked are
; the renamed files deleted. A file still mapped stays under its new name
; until the next install or host start.
!macro MoveFileAside NAME
  Push "$INSTDIR\${NAME}"
  Call ${MOVE_PREFIX}MoveAside
!macroend
!macro WriteFile NAME
  ${If} $Failed = 0
    ClearErrors
    File /nonfatal "${DIST}/${NAME}"
    ${If} ${Errors}
      StrCpy $Failed 1
    ${EndIf}
  ${EndIf}
!macroend

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\VELAROLL"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1041 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1041 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1041 "FileDescription" "${PRODUCT} セットアップ"
VIAddVersionKey /LANG=1041 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "LegalCopyright" "${PUBLISHER}"

!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

; How many renamed files the stack holds (each as its old and its new
; path), and whether a rename or a write failed.
Var Moved
Var Failed
Var MovedFrom
Var MovedTo

; Asks the running host, if any, to end, and waits for its process to go.
; $0 is 1 when no host runs any more, 0 when it stays (a settings dialog is
; open).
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
  ; One synchronous request, answered by the host itself: a dialog that
  ; opens after a separate look at QueryEnd would arm the host's retry of a
  ; close, and the host would end by itself once the dialog closed.
  ${If} $1 <> 0
    System::Call "user32::GetWindowThreadProcessId(p r1, *i .r2) i"
    System::Call "kernel32::OpenProcess(i ${SYNCHRONIZE}, i 0, i r2) p .r3"
    System::Call "user32::SendMessageTimeoutW(p r1, i ${HOST_END_IF_ALLOWED}, p 0, p 0, \
      i ${SMTO_ABORTIFHUNG}, i ${HOST_ANSWER_MILLISECONDS}, *p .r2) p .r0"
    ${If} $0 P<> 0
      StrCpy $0 $2
    ${EndIf}
    ${If} $0 <> 0
    ${AndIf} $3 P<> 0
      System::Call "kernel32::WaitForSingleObject(p r3, i ${HOST_END_MILLISECONDS}) i .r2"
      ${IfNot} $2 = 0
        StrCpy $0 0
      ${EndIf}
    ${ElseIf} $0 <> 0
      StrCpy $0 0
    ${EndIf}
    ${If} $3 P<> 0
      System::Call "kernel32::CloseHandle(p r3)"
    ${EndIf}
  ${EndIf}
  Pop $3
  Pop $2
  Pop $1
FunctionEnd
!macroend
!insertmacro EndRunningHostFunction ""
!insertmacro EndRunningHostFunction "un."

; Renames the program file whose path is on the stack, when it exists, to
; PATH.N.replaced, the first such name free; the old and the new path are
; pushed, and Moved counts the pairs. A rename that fails sets Failed and
; pushes nothing; after a failure nothing is renamed.
!macro MoveAsideFunction PREFIX
Function ${PREFIX}MoveAside
  Exch $0
  Push $1
  StrCpy $MovedTo ""
  ${If} $Failed = 0
  ${AndIf} ${FileExists} "$0"
    StrCpy $1 0
    ${Do}
      StrCpy $MovedTo "$0.$1.replaced"
      Delete "$MovedTo"
      ${IfNot} ${FileExists} "$MovedTo"
        ${Break}
      ${EndIf}
      IntOp $1 $1 + 1
    ${LoopUntil} $1 > 99
    ClearErrors
    Rename "$0" "$MovedTo"
    ${If} ${Errors}
    ${OrIf} ${FileExists} "$0"
      StrCpy $Failed 1
      StrCpy $MovedTo ""
    ${EndIf}
  ${EndIf}
  StrCpy $MovedFrom $0
  Pop $1
  Pop $0
  ${If} $MovedTo != ""
    Push $MovedFrom
    Push $MovedTo
    IntOp $Moved $Moved + 1
  ${EndIf}
FunctionEnd

; Takes back every rename (a file written in its place is deleted).
Function ${PREFIX}PutBack
  ${DoWhile} $Moved > 0
    Pop $MovedTo
    Pop $MovedFrom
    Delete "$MovedFrom"
    Rename "$MovedTo" "$MovedFrom"
    IntOp $Moved $Moved - 1
  ${Loop}
FunctionEnd

; Deletes every renamed file that nothing maps any more.
Function ${PREFIX}DeleteMoved
  ${DoWhile} $Moved > 0
    Pop $MovedTo
    Pop $MovedFrom
    Delete "$MovedTo"
    IntOp $Moved $Moved - 1
  ${Loop}
FunctionEnd
!macroend
!insertmacro MoveAsideFunction ""
!insertmacro MoveAsideFunction "un."

; Renames every program file aside, or, when one cannot be renamed, takes
; the renames back, starts the host again and aborts with nothing changed.
!macro MoveProgramFilesAside PREFIX
  StrCpy $Moved 0
  StrCpy $Failed 0
  !define MOVE_PREFIX "${PREFIX}"
  !insertmacro ProgramFiles MoveFileAside
  !undef MOVE_PREFIX
  ${If} $Failed = 1
    !insertmacro GiveUpOnFiles "${PREFIX}"
  ${EndIf}
!macroend
!macro GiveUpOnFiles PREFIX
  Call ${PREFIX}PutBack
  Exec '"$INSTDIR\${HOST}"'
  SetErrorLevel ${EXIT_FILES_KEPT}
  Abort "${PRODUCT}のファイルを置き換えられませんでした。ほかのプログラムが使用中です。何も変更していません。"
!macroend

; Ends the running host before files change: retried as long as the user
; asks, aborted (nothing changed yet) otherwise and always when silent.
!macro EndHostOrAbort PREFIX
  ${Do}
    Call ${PREFIX}EndRunningHost
    ${If} $0 = 1
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "${PRODUCT}の設定ダイアログが開いているため、${PRODUCT}を終了できません。$\r$\n設定ダイアログを閉じてから [再試行] を押してください。" \
      /SD IDCANCEL IDRETRY +2
    Abort "${PRODUCT}を終了できませんでした。設定ダイアログが開いています。"
  ${Loop}
!macroend

Section "-${PRODUCT}" SectionProgram
  !insertmacro EndHostOrAbort ""
  SetOutPath "$INSTDIR"
  ; What earlier upgrades left while programs still mapped it.
  Delete "$INSTDIR\*.replaced"
  !insertmacro MoveProgramFilesAside ""
  !insertmacro ProgramFiles WriteFile
  ${If} $Failed = 1
    !insertmacro GiveUpOnFiles ""
  ${EndIf}
  Call DeleteMoved
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  Delete "${EARLIER_SHORTCUT}"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\${HOST}" "" "$INSTDIR\${HOST}" 0 SW_SHOWNORMAL "" \
    "マウスのホイールとホイールボタンを、すべてのプログラムで使えるようにします"
  ; The next section writes it again when it is chosen.
  DeleteRegValue HKCU "${RUN_KEY}" "${RUN_VALUE}"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${HOST}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "サインイン時に${PRODUCT}を起動する" SectionRunAtSignIn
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
  !insertmacro MoveProgramFilesAside "un."
  DeleteRegValue HKCU "${RUN_KEY}" "${RUN_VALUE}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  Delete "${SHORTCUT}"
  Call un.DeleteMoved
  ; Renamed files that programs still map, of this uninstall or of earlier
  ; upgrades, are moved on into the temporary folder, so that the install
  ; folder can go.
  FindFirst $0 $1 "$INSTDIR\*.replaced"
  ${DoWhile} $1 != ""
    Delete "$INSTDIR\$1"
    ${If} ${FileExists} "$INSTDIR\$1"
      GetTempFileName $2
      Delete "$2"
      Rename "$INSTDIR\$1" "$2"
    ${EndIf}
    FindNext $0 $1
  ${Loop}
  FindClose $0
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

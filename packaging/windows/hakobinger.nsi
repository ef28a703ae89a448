; The Windows installer of ファンブログハコビンガー: for the user alone, with no administrator rights; Start-menu
; entries for the wizard and ハコビンガー＋; an uninstaller that takes away every file, folder and key it put there.
; makensis -INPUTCHARSET UTF8 -DSTAGE=FOLDER -DOUTFILE=SETUP.exe -DVERSION=X.Y hakobinger.nsi
; (tools/windows-installer.sh stages the programs and the read-me.)
; A 64-bit installer for the 64-bit programs: it runs where they run, a plain 64-bit Wine prefix included.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user

!define PRODUCT "ファンブログハコビンガー"
!define MENU "$SMPROGRAMS\${PRODUCT}"
; The one key outside the program's folders: the entry of Settings' "Apps", the user's own.
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\hakobinger"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\hakobinger"
SetCompressor /SOLID lzma
ShowInstDetails show
ShowUninstDetails show

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "${STAGE}\hakobinger.exe"
  File "${STAGE}\hakobinger-plus.exe"
  File "${STAGE}\hakobinger-cli.exe"
  File "${STAGE}\README-ja.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; Both windows write their files to the folder they start in: a folder of the user's documents, not the program's.
  CreateDirectory "$DOCUMENTS\ハコビンガー"
  SetOutPath "$DOCUMENTS\ハコビンガー"
  CreateDirectory "${MENU}"
  CreateShortcut "${MENU}\ファンブログハコビンガー.lnk" "$INSTDIR\hakobinger.exe"
  CreateShortcut "${MENU}\ハコビンガー＋.lnk" "$INSTDIR\hakobinger-plus.exe"
  CreateShortcut "${MENU}\はじめにお読みください.lnk" "$INSTDIR\README-ja.txt"
  CreateShortcut "${MENU}\アンインストール.lnk" "$INSTDIR\uninstall.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\hakobinger.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$INSTDIR\hakobinger.exe"
  Delete "$INSTDIR\hakobinger-plus.exe"
  Delete "$INSTDIR\hakobinger-cli.exe"
  Delete "$INSTDIR\README-ja.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ; The install made the folder of the user's programs where the system had none; an empty one goes too.
  RMDir "$LOCALAPPDATA\Programs"
  Delete "${MENU}\ファンブログハコビンガー.lnk"
  Delete "${MENU}\ハコビンガー＋.lnk"
  Delete "${MENU}\はじめにお読みください.lnk"
  Delete "${MENU}\アンインストール.lnk"
  RMDir "${MENU}"
  ; The user's own files stay: the folder goes only when it is empty.
  RMDir "$DOCUMENTS\ハコビンガー"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

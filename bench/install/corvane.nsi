; The yardstick of our own install: an NSIS installer doing the same job, the 22 files of the product
; folder, a comparable uninstall entry, the same three shortcuts, the settings and the shell
; registration our install writes (JOB/job.nsh, made by tools/nsis-job.py from what our install wrote),
; the plug-in folder's note, the two list files, and the tray started. tools/bench-install.sh builds it
; with
;   makensis -INPUTCHARSET UTF8 -DPACKAGE=<product folder> -DJOB=<job folder> -DOUTFILE=<installer> corvane.nsi
; and runs it silently (corvane-nsis.exe /S /D=C:\target\folder) and, as a user would, with its two
; pages: the directory page (its Install button) and the progress page, which ends with its Close button.
Unicode true
!include "FileFunc.nsh"

!ifndef PACKAGE
  !error "PACKAGE: the product folder (build/package)"
!endif
!ifndef JOB
  !error "JOB: the folder of job.nsh and the plug-in folder's Readme.txt (tools/bench-install.sh)"
!endif
!ifndef OUTFILE
  !define OUTFILE "corvane-nsis.exe"
!endif

Name "Corvane"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES\Corvane"
; Our install writes the entry and the shortcuts of the user who runs it on Windows 2000 and later.
RequestExecutionLevel user
ShowInstDetails nevershow
Page directory
Page instfiles

!define ENTRY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Corvane"

Section
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    File "${PACKAGE}/CVNMain.exe"
    File "${PACKAGE}/CVNTray.exe"
    File "${PACKAGE}/CVNSetup.exe"
    File "${PACKAGE}/CVNList.dll"
    File "${PACKAGE}/ReadMe.htm"
    SetOutPath "$INSTDIR\image"
    File "${PACKAGE}/image/CVNMain.gif"
    File "${PACKAGE}/image/context.gif"
    File "${PACKAGE}/image/drive.gif"
    File "${PACKAGE}/image/edit.gif"
    File "${PACKAGE}/image/fav.gif"
    File "${PACKAGE}/image/fileview.gif"
    File "${PACKAGE}/image/fop1.gif"
    File "${PACKAGE}/image/fop2.gif"
    File "${PACKAGE}/image/install.gif"
    File "${PACKAGE}/image/left.gif"
    File "${PACKAGE}/image/open.gif"
    File "${PACKAGE}/image/other.gif"
    File "${PACKAGE}/image/otherusr.gif"
    File "${PACKAGE}/image/preview1.jpg"
    File "${PACKAGE}/image/preview2.jpg"
    File "${PACKAGE}/image/right.gif"
    File "${PACKAGE}/image/uninst.gif"
    SetOutPath "$INSTDIR\for Susie Plugin"
    File "${JOB}/Readme.txt"

    ; The product uninstalls itself ("CVNSetup.exe uninstall"): no uninstaller of NSIS's own is written.
    WriteRegStr HKCU "${ENTRY}" "DisplayName" "Corvane Ver.1.91 アンインストール"
    WriteRegStr HKCU "${ENTRY}" "UninstallString" '"$INSTDIR\CVNSetup.exe" uninstall'
    WriteRegStr HKCU "${ENTRY}" "InstallDir" "$INSTDIR"
    WriteRegStr HKCU "${ENTRY}" "DisplayIcon" "$INSTDIR\CVNSetup.exe"
    WriteRegStr HKCU "${ENTRY}" "DisplayVersion" "1.91"
    WriteRegStr HKCU "${ENTRY}" "Publisher" "Velden"
    WriteRegStr HKCU "${ENTRY}" "InstallLocation" "$INSTDIR"
    WriteRegDWORD HKCU "${ENTRY}" "NoModify" 1
    WriteRegDWORD HKCU "${ENTRY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${ENTRY}" "EstimatedSize" $0

    ; The shortcuts start in the installation directory, as ours do.
    SetOutPath "$INSTDIR"
    CreateShortcut "$SMSTARTUP\CVNTray.lnk" "$INSTDIR\CVNTray.exe"
    CreateShortcut "$DESKTOP\My Documents.lnk" "$INSTDIR\CVNMain.exe" "$DOCUMENTS"
    CreateShortcut "$DESKTOP\Drive List.lnk" "$INSTDIR\CVNMain.exe"

    ; The settings, the shell registration and the list files, as our install writes them for a new user.
    !include "${JOB}/job.nsh"
    CreateDirectory "$APPDATA\Velden"
    FileOpen $0 "$APPDATA\Velden\CVNRecent.lst" w
    FileClose $0
    FileOpen $0 "$APPDATA\Velden\CVNFavorites.lst" w
    FileClose $0

    Exec '"$INSTDIR\CVNTray.exe"'
SectionEnd

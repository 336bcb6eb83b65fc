@echo off
echo  ⁄ƒƒƒƒƒƒƒƒƒƒƒƒƒƒƒƒƒƒƒƒø
echo  ≥ Now Making Project ≥
echo  ¿ƒƒƒƒƒƒƒƒƒƒƒƒƒƒƒƒƒƒƒƒŸ
rem > result.lst
wmake -f makefile %1 %2 %3 %4 %5 %6
if not errorlevel 1 goto cmenu
for %%f in (*.err) do type %%f >> result.lst
q result.lst
goto end
:cmenu
echo 
choice /c:edq /n /t:q,3 Excute,Debug or Quit Program ?
if errorlevel 3 goto end
if errorlevel 2 goto debug
echo ‹‹‹‹‹‹‹‹‹‹‹‹‹‹‹‹‹‹‹‹‹‹‹‹
echo   EXCUTE THIS PROGRAM
echo ﬂﬂﬂﬂﬂﬂﬂﬂﬂﬂﬂﬂﬂﬂﬂﬂﬂﬂﬂﬂﬂﬂﬂﬂ
resetps
call patchj
delay 1
run demo
goto end
:debug
echo ‹‹‹‹‹‹‹‹‹‹‹‹‹‹‹‹‹‹‹‹‹‹‹‹
echo    DEBUG THIS PROGRAM
echo ﬂﬂﬂﬂﬂﬂﬂﬂﬂﬂﬂﬂﬂﬂﬂﬂﬂﬂﬂﬂﬂﬂﬂﬂ
resetps
call patchj
delay 1
run demo
testmess
:end

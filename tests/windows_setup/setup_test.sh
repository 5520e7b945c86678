#!/usr/bin/env bash
# The Windows setup under Wine, in the prefix the test run made: one silent
# install for the current user, the installed files against the portable
# zip's and a conversion by the installed kelmora-convert.exe, the Start-menu
# shortcut, the uninstall entry and the "Open with" offer, then one silent
# uninstall that must leave nothing behind, and a second one after the window
# wrote an output beside the program and remembered its settings: the output
# stays, in its folder, and the settings go.
#
# Usage: setup_test.sh WINE SETUP ZIP SAMPLES
set -euo pipefail
wine="$1" setup="$2" zip="$3" samples="$4"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

fail() { echo "$*" >&2; exit 1; }
# A path of the prefix, named with Windows' variables, in Linux terms (echo
# keeps the quotes that a path with blanks is passed in).
prefix_path() { "$wine" winepath.exe -u "$("$wine" cmd /c echo "$1" | tr -d '\r"')" | tr -d '\r'; }

uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelmora'
install_dir="$(prefix_path '%LOCALAPPDATA%\Programs\Kelmora')" || fail "no local application data folder"
shortcut="$(prefix_path '%APPDATA%\Microsoft\Windows\Start Menu\Programs\Kelmora.lnk')" || fail "no Start menu"

"$wine" "$setup" /S || fail "the silent install failed"
[ -d "$install_dir" ] || fail "nothing installed in $install_dir"

# The setup installs what the zip holds, byte for byte, and its uninstaller.
python3 -m zipfile -e "$zip" "$scratch/zip"
diff -r --exclude=uninstall.exe "$scratch"/zip/* "$install_dir" || fail "the installed files differ from the zip's"
[ -f "$install_dir/uninstall.exe" ] || fail "no uninstaller"

# The installed program runs: the same database as the zip's from the samples.
inputs=()
for sample in "$samples"/*; do inputs+=("Z:$sample"); done
for side in installed zip; do
  program="$install_dir/kelmora-convert.exe"
  [ "$side" = zip ] && program="$(echo "$scratch"/zip/*/kelmora-convert.exe)"
  mkdir -p "$scratch/converted/$side"
  "$wine" "$program" --quiet --to aaf --all-in-one --output-dir "Z:$scratch/converted/$side" "${inputs[@]}" \
    >"$scratch/$side.log" 2>&1 || fail "the $side kelmora-convert.exe failed: $(cat "$scratch/$side.log")"
done
cmp "$scratch"/converted/installed/* "$scratch"/converted/zip/* || fail "the installed program converts otherwise"

[ -f "$shortcut" ] || fail "no Start-menu shortcut"
"$wine" reg query "$uninstall_key" >"$scratch/uninstall_entry.txt" || fail "no uninstall entry"
for value in 'DisplayName.*Kelmora' 'DisplayVersion.*1\.4' 'Publisher.*Kelmora' 'DisplayIcon.*kelmora\.exe,0' \
             'UninstallString.*uninstall\.exe" /CurrentUser'; do
  grep -q "$value" "$scratch/uninstall_entry.txt" || fail "the uninstall entry lacks $value"
done
"$wine" reg query 'HKCU\Software\Classes\Applications\kelmora.exe\SupportedTypes' >"$scratch/types.txt" ||
  fail "not offered in Open with"
for extension in aaf qck hor; do
  grep -q "\.$extension" "$scratch/types.txt" || fail "not offered in Open with for .$extension"
done

# The uninstaller copies itself away and returns at once: wait for it.
"$wine" "$install_dir/uninstall.exe" /S || fail "the silent uninstall failed"
for _ in $(seq 120); do
  [ -e "$install_dir" ] || break
  sleep 0.5
done
[ ! -e "$install_dir" ] || fail "left behind: $(find "$install_dir")"
[ ! -e "$shortcut" ] || fail "the Start-menu shortcut was left behind"
if "$wine" reg query "$uninstall_key" >/dev/null 2>&1; then fail "the uninstall entry was left behind"; fi
if "$wine" reg query 'HKCU\Software\Classes\Applications\kelmora.exe' >/dev/null 2>&1; then
  fail "the Open with entry was left behind"
fi
settings_key='HKCU\Software\Kelmora'
"$wine" "$setup" /S || fail "the second silent install failed"
echo "an output of the window" >"$install_dir/clients.aaf"
"$wine" reg add "$settings_key" /v CodePage /d 1252 /f >/dev/null || fail "cannot remember a setting"
"$wine" "$install_dir/uninstall.exe" /S || fail "the second silent uninstall failed"
# The settings go last.
for _ in $(seq 120); do
  "$wine" reg query "$settings_key" >/dev/null 2>&1 || break
  sleep 0.5
done
[ "$(cd "$install_dir" && find . -mindepth 1)" = "./clients.aaf" ] ||
  fail "the uninstaller took the output or left more: $(find "$install_dir")"
if "$wine" reg query "$settings_key" >/dev/null 2>&1; then fail "the window's settings were left behind"; fi
# The prefix as it was, so that the test can run again in it.
rm -rf "$install_dir"
echo "Installed, converted and uninstalled; the outputs stay."

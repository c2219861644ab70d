#!/usr/bin/env bash
# The run command's install step into a program folder of the user's own: a fresh folder gets every
# shipped file and folder; installing again (a rebuild and a run the next day) replaces the
# executables and nothing the user changed or made, also where the user's names differ in case.
set -euo pipefail
. "$(dirname "$0")/script_support.sh"
export BUILD_DIR=$1
staging=$BUILD_DIR/program
manifest=$BUILD_DIR/program-manifest.txt

# The menu entry and icon go to a data folder of the test's own, never the user's.
menu=$tmp/menu
install_into() {
    QV_PROGRAM_DIR=$1 XDG_DATA_HOME=$menu "$root/scripts/install.sh"
}

# Every shipped entry of the manifest is there in folder, the files as shipped.
check_whole() {
    local folder=$1 kind name
    while read -r kind name; do
        case $kind in
        folder) [ -d "$folder/$name" ] || fail "$folder lacks the folder $name" ;;
        program | file)
            cmp -s "$staging/$name" "$folder/$name" || fail "$folder/$name is not the shipped one" ;;
        esac
    done <"$manifest"
}

# A fresh folder, named by the variable, gets everything; the install prints the folder.
fresh=$tmp/fresh
printed=$(install_into "$fresh")
[ "$printed" = "$fresh" ] || fail "the install printed '$printed', not the program folder"
check_whole "$fresh"
[ -x "$fresh/Quorvantide" ] && [ -x "$fresh/KRX/KRX" ] || fail "the executables are not executable"
for text in "Certificate Text.txt" "Terms and Conditions.txt" "Acceptance Sheet Text.txt" \
    "Default Notes.txt" "Certificate Logo.jpg"; do
    grep -q "Documents/$text\$" "$manifest" || fail "$text is not shipped"
done

# The menu entry starts the installed program, naming its folder; the icon is there in the sizes
# menus use.
entry=$menu/applications/quorvantide.desktop
[ -f "$entry" ] || fail "no menu entry $entry"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ "$exec_line" = "env QV_PROGRAM_DIR=$fresh $fresh/Quorvantide" ] ||
    fail "the menu entry starts '$exec_line'"
grep -qx 'Icon=quorvantide' "$entry" || fail "the menu entry names no icon"
grep -qx 'Type=Application' "$entry" || fail "the menu entry is no application"
grep -q '^Categories=.*Office;' "$entry" || fail "the menu entry is in no menu"
for size in 48 128 256; do
    icon=$menu/icons/hicolor/${size}x${size}/apps/quorvantide.png
    # The PNG signature, then the header's width and height.
    header=$(od -An -tx1 -N24 "$icon" 2>/dev/null | tr -d ' \n')
    printf -v wh '%08x%08x' "$size" "$size"
    [ "${header:0:16}" = 89504e470d0a1a0a ] && [ "${header:32:16}" = "$wh" ] ||
        fail "no $size x $size icon at $icon"
done

# Started from its menu entry in another folder, the program works in its own folder: the
# settings window's creation writes its title block copy there, and nothing in the start folder.
elsewhere=$tmp/elsewhere
mkdir -p "$elsewhere"
read -ra words <<<"$exec_line"
(cd "$elsewhere" && exec env -u QV_PROGRAM_DIR QT_QPA_PLATFORM=offscreen "${words[@]}" \
    >"$tmp/program.log" 2>&1) &
program=$!
for _ in $(seq 600); do
    [ -e "$fresh/Plan Title Block Settings" ] && break
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
done
[ -e "$fresh/Plan Title Block Settings" ] ||
    fail "the program started from its menu entry did not work in $fresh: $(cat "$tmp/program.log")"
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
[ -z "$(ls -A "$elsewhere")" ] || fail "the program wrote into the folder it was started in"
rm -f "$fresh/Plan Title Block Settings"

# The user changes the catalogue and the notes, makes a project and settings; the program is
# rebuilt (the executable in the folder differs from the new one) and installed again.
printf 'my catalogue\r\n' >"$fresh/Components/Components.txt"
printf 'my notes\r\n' >"$fresh/Documents/Default Notes.txt"
printf 'job\r\n' >"$fresh/Projects/Job 2026-01-01 10-00-00.txt"
printf '[Folders]\r\n' >"$fresh/Quorvantide.ini"
rm "$fresh/Documents/Terms and Conditions.txt"
printf 'old build' >"$fresh/Quorvantide"
before=$(cd "$fresh" && find . -type f ! -name Quorvantide ! -name 'Terms and Conditions.txt' \
    -exec md5sum {} + | sort)
install_into "$fresh" >/dev/null
after=$(cd "$fresh" && find . -type f ! -name Quorvantide ! -name 'Terms and Conditions.txt' \
    -exec md5sum {} + | sort)
[ "$before" = "$after" ] || fail "a second install changed the user's files"
grep -q 'my catalogue' "$fresh/Components/Components.txt" || fail "the catalogue was replaced"
grep -q 'my notes' "$fresh/Documents/Default Notes.txt" || fail "the notes were replaced"
cmp -s "$staging/Quorvantide" "$fresh/Quorvantide" || fail "the executable was not replaced"
cmp -s "$staging/Documents/Terms and Conditions.txt" "$fresh/Documents/Terms and Conditions.txt" ||
    fail "a shipped file the user has none of was not added"

# The program finds "documents/default notes.txt" when "Documents/Default Notes.txt" is missing:
# that file is the user's notes, and no second folder or file may shadow it.
cased=$tmp/cased
mkdir -p "$cased/documents" "$cased/COMPONENTS"
printf 'lower notes\r\n' >"$cased/documents/default notes.txt"
printf 'upper catalogue\r\n' >"$cased/COMPONENTS/components.TXT"
install_into "$cased" >/dev/null
[ ! -e "$cased/Documents" ] || fail "a Documents folder beside the user's documents folder"
[ ! -e "$cased/Components" ] || fail "a Components folder beside the user's COMPONENTS folder"
grep -q 'lower notes' "$cased/documents/default notes.txt" || fail "the user's notes were replaced"
[ "$(ls "$cased/documents" | grep -ci '^default notes.txt$')" = 1 ] || fail "two notes files"
[ -f "$cased/documents/Terms and Conditions.txt" ] || fail "the terms went elsewhere"
grep -q 'upper catalogue' "$cased/COMPONENTS/components.TXT" || fail "the catalogue was replaced"

# The staging folder is rewritten by every build: it is refused as a program folder.
if install_into "$staging" >/dev/null 2>&1; then
    fail "the staging folder was accepted as the program folder"
fi

# Without the variable the folder is the XDG data folder's, else ~/.local/share's.
printed=$(env -u QV_PROGRAM_DIR XDG_DATA_HOME="$tmp/data" "$root/scripts/install.sh")
[ "$printed" = "$tmp/data/quorvantide" ] || fail "with XDG_DATA_HOME the folder is $printed"
printed=$(env -u QV_PROGRAM_DIR -u XDG_DATA_HOME HOME="$tmp/home" "$root/scripts/install.sh")
[ "$printed" = "$tmp/home/.local/share/quorvantide" ] || fail "with HOME only the folder is $printed"
[ -x "$tmp/home/.local/share/quorvantide/Quorvantide" ] || fail "nothing installed under HOME"
exit $status

#!/usr/bin/env bash
# The run command's install step into a program folder of the user's own: a fresh folder gets every
# shipped file and folder; installing again (a rebuild and a run the next day) replaces the
# executables and nothing the user changed or made, also where the user's names differ in case.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
export BUILD_DIR=$1
staging=$BUILD_DIR/program
manifest=$BUILD_DIR/program-manifest.txt
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

install_into() {
    QV_PROGRAM_DIR=$1 "$root/scripts/install.sh"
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
    "Default Notes.txt"; do
    grep -q "Documents/$text\$" "$manifest" || fail "$text is not shipped"
done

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

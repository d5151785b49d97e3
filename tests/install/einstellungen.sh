#!/usr/bin/env bash
# Configuring: each build setting still on an example.org placeholder is named in one line that
# ends the output, none once all are set; KNUEXELN_UPDATE_CHECK and whether the
# update address is a placeholder reach the program as constants.
# Usage: einstellungen.sh SOURCE_DIR
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
configure() {
    cmake -S "$source" -B "$work/$1" -DKNUEXELN_BUILD_GUI=OFF "${@:2}" >/dev/null 2>"$work/$1.err"
    tr -s ' \n' ' ' <"$work/$1.err"
}
settings=(UPDATE_URL PLUGIN_THREAD_URL ESTOOLS_THREAD_URL HELP_VIDEO_URL DRAGDROP_URL CONTACT_URL
          CONTACT_EMAIL HOMEPAGE_URL MAINTAINER)

warnings=$(configure defaults)
for setting in "${settings[@]}"; do
    [[ $warnings == *"placeholders"*"KNUEXELN_$setting"* ]] ||
        { echo "no warning names KNUEXELN_$setting"; exit 1; }
done
grep -qx 'constexpr bool updateCheck = true;' "$work/defaults/generated/buildsettings.h" ||
    { echo "the update check is not on by default"; exit 1; }
grep -qx 'constexpr bool updateUrlPlatzhalter = true;' "$work/defaults/generated/buildsettings.h" ||
    { echo "the placeholder update address does not reach the program"; exit 1; }
# One line, the last of the output, that names them all.
[[ $(tail -n 1 "$work/defaults.err") == *"update check"*"KNUEXELN_MAINTAINER" ]] ||
    { echo "the placeholders are not the last of the output"; exit 1; }
[[ $(wc -l <"$work/defaults.err") -eq 1 ]] ||
    { echo "the placeholders take more than one line"; cat "$work/defaults.err"; exit 1; }

real=()
for setting in "${settings[@]::${#settings[@]}-1}"; do
    real+=("-DKNUEXELN_$setting=https://knuexeln.example.net/$setting")
done
warnings=$(configure real "${real[@]}" "-DKNUEXELN_MAINTAINER=Maker <maker@example.net>" \
    -DKNUEXELN_UPDATE_CHECK=OFF)
[[ $warnings != *placeholder* ]] || { echo "warning without placeholders: $warnings"; exit 1; }
grep -qx 'constexpr bool updateCheck = false;' "$work/real/generated/buildsettings.h" ||
    { echo "KNUEXELN_UPDATE_CHECK=OFF does not reach the program"; exit 1; }
grep -qx 'constexpr bool updateUrlPlatzhalter = false;' "$work/real/generated/buildsettings.h" ||
    { echo "a real update address counts as a placeholder"; exit 1; }
echo "build settings ok"

# Sourced by the tools: the environment every Wine call of the project uses (Japanese locale, quiet, no
# Mono/Gecko prompts, no menu builder) and the folders of the build's Wine prefixes.
_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
CVN_ROOT=$(cd "$_here/.." && pwd)
CVN_BUILD=${CVN_BUILD:-$CVN_ROOT/build}
CVN_WINE=$CVN_BUILD/wine
export WINEARCH=win32 WINEDEBUG=-all LANG=ja_JP.UTF-8
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset _here

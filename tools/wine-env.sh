# Sourced by the tools: the environment every Wine call of the project uses (Japanese locale, quiet, no
# Mono/Gecko prompts, no menu builder) and the folders of the build's Wine prefixes.
_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
CVN_ROOT=$(cd "$_here/.." && pwd)
CVN_BUILD=${CVN_BUILD:-$CVN_ROOT/build}
CVN_WINE=$CVN_BUILD/wine
export WINEARCH=win32 WINEDEBUG=-all LANG=ja_JP.UTF-8
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset _here

# For a benchmark: a fresh copy of the template prefix in $CVN_WINE/<name>, the project's display, and a
# wineserver of its own kept running until the calling script ends.
fresh_bench_prefix() {
    local box=$CVN_WINE/$1
    [ -d "$box/pfx" ] && WINEPREFIX=$box/pfx wineserver -k 2>/dev/null || true
    rm -rf "$box"
    cp -a "$CVN_WINE/template" "$box"
    export WINEPREFIX=$box/pfx HOME=$box/home
    export DISPLAY=$("$CVN_ROOT/tools/xvfb.sh")
    wineserver -p </dev/null >/dev/null 2>&1
    trap 'wineserver -k 2>/dev/null || true' EXIT
    keep_desktop
}

# A desktop that stays for the whole run, as on Windows (bench/KeepDesktop.cpp); it ends with the
# prefix's server. Needs the shipped build's bench programs.
keep_desktop() {
    [ "${CVN_KEEP_DESKTOP:-1}" = 1 ] || return 0
    { wine "$CVN_BUILD/ship/bench/KeepDesktop.exe" </dev/null 2>/dev/null & } | { timeout 30 head -c 5 >/dev/null || true; }
}

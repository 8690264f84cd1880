#!/usr/bin/env bash
# The ReadMe as a user's browser shows it: renders the product folder's ReadMe.htm in headless Chromium
# and checks that every picture loads at the size the page gives it, that the Shift_JIS text is decoded
# (a known heading is found in the page's text) and that every link inside the page has its anchor.
# Keeps the rendered page as build/screens/readme.png.
#
#   readme-check.sh <product folder> <screens folder>
set -uo pipefail
package=$(cd "$1" && pwd)
screens=$2
mkdir -p "$screens"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chromium() {
    command chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
        --disable-background-networking --disable-component-update --disable-sync \
        --user-data-dir="$work/profile-$1" --allow-file-access-from-files --virtual-time-budget=5000 "${@:2}" 2>/dev/null
}
# A page of our own holds the ReadMe in a frame and writes what it finds into its own text, which
# --dump-dom prints once everything has loaded.
cat >"$work/check.html" <<HTML
<!DOCTYPE html>
<html><head><meta charset="utf-8"></head><body>
<iframe id="page" src="file://$package/ReadMe.htm" width="1024" height="768"></iframe>
<script>
window.addEventListener('load', function () {
  var out = [];
  var doc = document.getElementById('page').contentDocument;
  if (!doc || !doc.body) {
    out.push('FAIL the page cannot be read');
  } else {
    out.push((doc.characterSet === 'Shift_JIS' ? 'ok' : 'FAIL') + ' encoding ' + doc.characterSet);
    var headings = Array.prototype.map.call(doc.querySelectorAll('h1, h2'), function (h) { return h.textContent; });
    out.push((headings.indexOf('4. インストール') >= 0 ? 'ok' : 'FAIL') + ' heading "4. インストール" among: ' + headings.join(' / '));
    Array.prototype.forEach.call(doc.images, function (img) {
      var src = img.getAttribute('src'), w = Number(img.getAttribute('width')), h = Number(img.getAttribute('height'));
      var state = !img.complete || img.naturalWidth === 0 ? 'FAIL does not load'
                : img.naturalWidth !== w || img.naturalHeight !== h ? 'FAIL is ' + img.naturalWidth + 'x' + img.naturalHeight
                : 'ok';
      out.push(state.replace(/^(ok|FAIL)/, '\$1 image ' + src + ' ' + w + 'x' + h));
    });
    Array.prototype.forEach.call(doc.querySelectorAll('a[href^="#"]'), function (a) {
      var name = a.getAttribute('href').slice(1);
      var found = doc.getElementById(name) || doc.getElementsByName(name).length > 0;
      out.push((found ? 'ok' : 'FAIL') + ' link #' + name + ' (' + a.textContent + ')');
    });
    out.push('height ' + doc.documentElement.scrollHeight);
  }
  var pre = document.createElement('pre');
  pre.id = 'result';
  pre.textContent = out.join('\n');
  document.body.appendChild(pre);
});
</script>
</body></html>
HTML
dom=$(chromium check --dump-dom "file://$work/check.html")
result=$(printf '%s\n' "$dom" | sed -n '/<pre id="result">/,/<\/pre>/p' | sed -e 's/<pre id="result">//' -e 's/<\/pre>.*//' \
    | sed -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&quot;/"/g' -e 's/&amp;/\&/g')
if [ -z "$result" ]; then
    echo "FAIL chromium gave no result"
    exit 1
fi
printf '%s\n' "$result"
height=$(printf '%s\n' "$result" | sed -n 's/^height //p')
chromium shot --hide-scrollbars --window-size="1024,${height:-4000}" --screenshot="$screens/readme.png" \
    "file://$package/ReadMe.htm" >/dev/null
[ -s "$screens/readme.png" ] && echo "ok screenshot $screens/readme.png" || { echo "FAIL no screenshot"; exit 1; }
images=$(printf '%s\n' "$result" | grep -c '^ok image')
links=$(printf '%s\n' "$result" | grep -c '^ok link')
failed=$(printf '%s\n' "$result" | grep -c '^FAIL')
echo "$images images, $links links checked; $failed failed"
[ "$failed" = 0 ] && [ "$images" -gt 0 ] && [ "$links" -gt 0 ]

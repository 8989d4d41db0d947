#!/usr/bin/env bash
# The exchange through programs that nobody here wrote, as modders use them: LibreOffice Calc
# headless (csv -> csv and csv -> xlsx -> csv, in the C locale and in the German one, where it
# separates values by semicolons, quotes every text and writes decimal commas; in German also
# columns formatted "#.##0", which write 1.800 for 1800, written with ";", "," or a tab between
# values, and the German import language, which reads 0.125 as 125; in C the detection of special
# numbers, which writes E notation with three significant digits), Python's csv and json modules,
# pandas (whose reader takes a long run of
# decimals for 0: tiny floats must go out in E notation) and jq; and the window's copied cells
# through Calc's sheet and pasted back (in a window test, when the build has the windows).
# Each result is imported with velkora-cli into a copy of the file it came from: data that went
# through unchanged must change nothing; a value changed in LibreOffice's own document (its flat
# XML form, edited and converted by LibreOffice), by Python or by jq must change exactly its field,
# checked with cmp against the expected bytes. The files carry values that spreadsheets like to
# turn into something else: objects "00123" and "1E5", a float LibreOffice writes as
# 1.1754944E-038, a tiny one (1e-20) and one it writes from 1E+16 up. Stops with a non-zero status
# at the first failure.
#
# Usage: tools/exchange-clients-check.sh <build folder>   (with velkora-cli and makesamples built)
# Installs what it needs on Debian 12 (libreoffice-calc-nogui, python3, python3-pandas, jq; as root
# or with sudo).
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:?usage: tools/exchange-clients-check.sh <build folder>}" && pwd)"
bash "$src/tools/apt-install.sh" libreoffice-calc-nogui python3 python3-pandas jq
cli="$build/cli/velkora-cli"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
started=$SECONDS

fail() {
  echo "exchange-clients-check: $*" >&2
  exit 1
}

# The stock files: the demo files with the values above set through velkora-cli.
"$build/tools/makesamples" "$work/demo" >/dev/null
mkdir -p "$work/stock"
cp "$work/demo/vehicles.bin" "$work/demo/predmety.def" "$work/demo/scene2.bin" "$work/stock/"
cat >"$work/weapons-patch.json" <<'EOF'
{"changes": {"Service Revolver": {"Object": "1E5"}, "Heavy Revolver": {"Object": "00123"}}}
EOF
cat >"$work/vehicles-patch.json" <<'EOF'
{"changes": {"fordtFor": {"DownForceFront": "1.1754944E-38", "DownForceRear": "1e-20", "GearFactor": "3e16"}}}
EOF
"$cli" patch "$work/stock/predmety.def" "$work/weapons-patch.json" >/dev/null
"$cli" patch "$work/stock/vehicles.bin" "$work/vehicles-patch.json" >/dev/null
rm -f "$work/stock/"*.bak
vehicles="$work/stock/vehicles.bin"
weapons="$work/stock/predmety.def"
scene="$work/stock/scene2.bin"

mkdir -p "$work/data"
"$cli" export "$vehicles" -o "$work/data/vehicles.csv"
"$cli" export "$weapons" -o "$work/data/weapons.csv"
"$cli" export "$scene" -o "$work/scripts"
cp "$work/scripts/index.csv" "$work/data/index.csv"
"$cli" export "$vehicles" -o "$work/data/vehicles.json"
"$cli" export "$weapons" -o "$work/data/weapons.json"

# The one value each kind gets changed: record 0's Weight, record 0's Object (a text with
# leading zeros) and the first script (its index row names an edited copy of its file).
changed_weight=1333
changed_object=007
first_script="$(sed -n 2p "$work/scripts/index.csv" | cut -d, -f3 | tr -d '"\r')"
{ cat "$work/scripts/$first_script"; printf '// edited elsewhere\r\n'; } >"$work/edited.txt"

# The expected files: the stock bytes with exactly that field changed.
python3 - "$vehicles" "$work/expected-vehicles.bin" "$weapons" "$work/expected-weapons.def" "$changed_weight" \
  "$changed_object" <<'EOF'
import struct, sys
vehicles, expected_vehicles, weapons, expected_weapons, weight, obj = sys.argv[1:]
data = bytearray(open(vehicles, 'rb').read())
data[8 + 44:8 + 48] = struct.pack('<f', float(weight))  # record 0 starts after the 8-byte header
open(expected_vehicles, 'wb').write(data)
data = bytearray(open(weapons, 'rb').read())
text = obj.encode() + b'\0'
data[36:36 + len(text)] = text  # the Object of record 0, its text and a zero byte
open(expected_weapons, 'wb').write(data)
EOF
# The scene's: the same script edit made in the exported folder itself.
cp -r "$work/scripts" "$work/scripts-edited"
cp "$work/edited.txt" "$work/scripts-edited/$first_script"
cp "$scene" "$work/expected-scene2.bin"
"$cli" import "$work/expected-scene2.bin" "$work/scripts-edited" >/dev/null
cmp -s "$scene" "$work/expected-scene2.bin" && fail "the expected scene did not change"

# A copy of GAME in a scratch folder of its own, its path in $copy.
fresh_copy() {
  rm -rf "$work/try"
  mkdir -p "$work/try"
  copy="$work/try/$(basename "$1")"
  cp "$1" "$copy"
}

# Imports DATA into a copy of GAME, which must refuse it with a message holding PART and leave the
# copy as it was.
check_refused() {
  local what="$1" game="$2" data="$3" part="$4" out
  fresh_copy "$game"
  if out="$("$cli" import "$copy" "$data" 2>&1)"; then
    fail "$what: taken: $out"
  fi
  [[ "$out" == *"$part"* ]] || fail "$what: $out"
  cmp -s "$game" "$copy" || fail "$what: the file changed"
  echo "ok   $what: refused ($part)"
}

# Imports DATA into a copy of GAME: nothing may change (with EXPECTED empty), or the copy must
# equal EXPECTED. For a scene DATA is an index file, put into a copy of the exported folder.
check() {
  local what="$1" game="$2" data="$3" expected="$4" out
  fresh_copy "$game"
  if [[ "$game" == "$scene" ]]; then
    cp -r "$work/scripts" "$work/try/scripts"
    cp "$work/edited.txt" "$work/try/scripts/edited.txt"
    cp "$data" "$work/try/scripts/index.csv"
    data="$work/try/scripts"
  fi
  out="$("$cli" import "$copy" "$data" 2>&1)" || fail "$what: $out"
  if [[ -z "$expected" ]]; then
    [[ "$out" == "No value changes;"* ]] || fail "$what: $out"
    cmp -s "$game" "$copy" || fail "$what: the file changed"
    echo "ok   $what: no change"
  else
    [[ "$out" == "1 value changed;"* ]] || fail "$what: $out"
    if ! cmp -s "$copy" "$expected"; then
      cmp -l "$expected" "$copy" | head -20 >&2 || true
      fail "$what: the file is not the expected one (bytes above: offset, expected, got)"
    fi
    echo "ok   $what: exactly the field changed ($(cmp -l "$game" "$copy" 2>/dev/null | wc -l) bytes differ)"
  fi
}

# ---- LibreOffice Calc

# Runs LibreOffice on FILES in LOCALE, converting them to FORMAT in OUTDIR; extra arguments
# before the files (the CSV import options) go in as given.
libreoffice() {
  local locale="$1" outdir="$2" format="$3"
  shift 3
  mkdir -p "$outdir"
  LC_ALL="$locale" LANG="$locale" soffice -env:UserInstallation="file://$work/profile" --headless --norestore \
    --convert-to "$format" --outdir "$outdir" "$@" >"$work/libreoffice.log" 2>&1 || {
    cat "$work/libreoffice.log" >&2
    fail "LibreOffice failed"
  }
}

# Two changes of a flat XML spreadsheet (.fods), as made in LibreOffice's sheet:
#   edit_fods SOURCE TARGET ROW LABEL VALUE KIND sets one cell, as typing it would: ROW (0 is the
#     header) and the column of LABEL, to VALUE as a number (float) or as a text (string), as
#     typing '007 keeps the text;
#   group_fods SOURCE TARGET LABEL... formats the columns LABEL... "#.##0" (whole numbers,
#     thousands grouped), as choosing that number format for them would.
fods() {
  python3 - "$@" <<'EOF'
import re, sys
import xml.etree.ElementTree as ET
action, source, target = sys.argv[1:4]
text = open(source, encoding='utf-8').read()
for prefix, uri in re.findall(r'xmlns:([\w-]+)="([^"]+)"', text):
    ET.register_namespace(prefix, uri)
root = ET.fromstring(text)
ns = {'table': 'urn:oasis:names:tc:opendocument:xmlns:table:1.0',
      'office': 'urn:oasis:names:tc:opendocument:xmlns:office:1.0',
      'text': 'urn:oasis:names:tc:opendocument:xmlns:text:1.0',
      'calcext': 'urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0',
      'style': 'urn:oasis:names:tc:opendocument:xmlns:style:1.0',
      'number': 'urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0'}
def q(prefix, name):
    return '{%s}%s' % (ns[prefix], name)
repeated = q('table', 'number-columns-repeated')

def cells(row):
    out = []
    for cell in row.findall('table:table-cell', ns):
        out += [cell] * int(cell.get(repeated, '1'))
    return out

def text_of(cell):
    p = cell.find('text:p', ns)
    return ''.join(p.itertext()) if p is not None else ''

def split_repeated(row):
    # Repeated cells become cells of their own, so that only the target ones change.
    for cell in list(row.findall('table:table-cell', ns)):
        n = int(cell.get(repeated, '1'))
        if n > 1:
            del cell.attrib[repeated]
            at = list(row).index(cell)
            for _ in range(n - 1):
                row.insert(at + 1, ET.fromstring(ET.tostring(cell)))

rows = root.find('.//table:table', ns).findall('table:table-row', ns)
header = [text_of(c) for c in cells(rows[0])]
if action == 'edit':
    row_no, label, value, kind = int(sys.argv[4]), sys.argv[5], sys.argv[6], sys.argv[7]
    row = rows[row_no]
    split_repeated(row)
    cell = cells(row)[header.index(label)]
    for key in list(cell.attrib):
        if 'value' in key:
            del cell.attrib[key]
    cell.set(q('office', 'value-type'), kind)
    cell.set(q('calcext', 'value-type'), kind)
    if kind == 'float':
        cell.set(q('office', 'value'), value)
    for p in cell.findall('text:p', ns):
        cell.remove(p)
    ET.SubElement(cell, q('text', 'p')).text = value
else:
    styles = root.find('office:automatic-styles', ns)
    number = ET.SubElement(styles, q('number', 'number-style'), {q('style', 'name'): 'Ngrouped'})
    ET.SubElement(number, q('number', 'number'), {q('number', 'decimal-places'): '0',
                  q('number', 'min-integer-digits'): '1', q('number', 'grouping'): 'true'})
    ET.SubElement(styles, q('style', 'style'), {q('style', 'name'): 'cegrouped', q('style', 'family'): 'table-cell',
                  q('style', 'parent-style-name'): 'Default', q('style', 'data-style-name'): 'Ngrouped'})
    columns = [header.index(label) for label in sys.argv[4:]]
    for row in rows[1:]:
        split_repeated(row)
        for column in columns:
            cells(row)[column].set(q('table', 'style-name'), 'cegrouped')
ET.ElementTree(root).write(target, encoding='utf-8', xml_declaration=True)
EOF
}
edit_fods() { fods edit "$@"; }
group_fods() { fods group "$@"; }

# The German locale, which .ci/run generates; elsewhere its round trips are left out when it is missing.
locales=(C)
if locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  locales+=(de_DE.UTF-8)
elif [[ "${CI:-}" == true ]]; then
  fail "the locale de_DE.UTF-8 is missing (.ci/run generates it)"
else
  echo "exchange-clients-check: no de_DE.UTF-8 locale here, so LibreOffice runs in the C locale only" >&2
fi

libreoffice_started=$SECONDS
# CSV import options: comma, quote, UTF-8, from line 1, standard columns, the language, quoted
# fields as text (what the quoted texts of an export are for), no special numbers (dates). Export:
# the separator, quote, UTF-8, whether every text is quoted, and the cells as shown.
for locale in "${locales[@]}"; do
  if [[ "$locale" == C ]]; then
    name=c language=1033 export="csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,true,true"
  else
    name=de language=1031 export="csv:Text - txt - csv (StarCalc):59,34,76,1,,1031,true,true,true"
  fi
  import="--infilter=CSV:44,34,76,1,,$language,true,false"
  lo="$work/lo-$name"
  csvs=("$work/data/vehicles.csv" "$work/data/weapons.csv" "$work/data/index.csv")
  libreoffice "$locale" "$lo/csv" "$export" "$import" "${csvs[@]}"
  libreoffice "$locale" "$lo/xlsx" xlsx "$import" "${csvs[@]}"
  libreoffice "$locale" "$lo/fods" fods "$import" "${csvs[@]}"
  # One value changed in each sheet, then written by LibreOffice as CSV and as xlsx.
  mkdir -p "$lo/edited"
  edit_fods "$lo/fods/vehicles.fods" "$lo/edited/vehicles-changed.fods" 1 Weight "$changed_weight" float
  edit_fods "$lo/fods/weapons.fods" "$lo/edited/weapons-changed.fods" 1 Object "$changed_object" string
  edit_fods "$lo/fods/index.fods" "$lo/edited/index-changed.fods" 1 File edited.txt string
  libreoffice "$locale" "$lo/xlsx-changed" xlsx "$lo/edited/"*.fods
  for f in "$lo/xlsx-changed/"*.xlsx; do mv "$f" "${f%.xlsx}-via-xlsx.xlsx"; done
  libreoffice "$locale" "$lo/back" "$export" "$lo/xlsx/"*.xlsx "$lo/xlsx-changed/"*.xlsx "$lo/edited/"*.fods

  for kind in vehicles weapons index; do
    case "$kind" in
      vehicles) game="$vehicles" expected="$work/expected-vehicles.bin" ;;
      weapons) game="$weapons" expected="$work/expected-weapons.def" ;;
      index) game="$scene" expected="$work/expected-scene2.bin" ;;
    esac
    check "LibreOffice $locale, $kind csv -> csv" "$game" "$lo/csv/$kind.csv" ""
    check "LibreOffice $locale, $kind csv -> xlsx -> csv" "$game" "$lo/back/$kind.csv" ""
    check "LibreOffice $locale, $kind changed, -> csv" "$game" "$lo/back/$kind-changed.csv" "$expected"
    check "LibreOffice $locale, $kind changed, -> xlsx -> csv" "$game" "$lo/back/$kind-changed-via-xlsx.csv" "$expected"
  done

  if [[ "$locale" == C ]]; then
    # "Detect special numbers" on: LibreOffice gives E-notation cells the format 0.00E+00 and writes
    # them so, rounded to three significant digits (3.4028235E+38 as 3.40E+38, 1.1754944E-38 as
    # 1.18E-38); such a rounding is refused, told as one, unless --force takes it.
    cp "$vehicles" "$lo/rounded.bin"
    echo '{"changes": {"fordtFor": {"GearFactor": "3.4028235e+38"}}}' >"$lo/rounded.json"
    "$cli" patch -q "$lo/rounded.bin" "$lo/rounded.json"
    "$cli" export -q "$lo/rounded.bin" -o "$lo/rounded.csv"
    libreoffice "$locale" "$lo/special" "$export" "--infilter=CSV:44,34,76,1,,$language,true,true" "$lo/rounded.csv"
    grep -q ',3\.40E+38,' "$lo/special/rounded.csv" || fail "LibreOffice $locale wrote no 3.40E+38"
    check_refused "LibreOffice $locale, special numbers detected: 3.40E+38" "$lo/rounded.bin" \
      "$lo/special/rounded.csv" 'the old value rounded to 2 significant digits'
    check_refused "LibreOffice $locale, special numbers detected: 1.18E-38" "$lo/rounded.bin" \
      "$lo/special/rounded.csv" 'the old value rounded to 3 significant digits'
  else
    # Columns formatted "#.##0": LibreOffice writes RedLineRPM 1800 as 1.800 and a Weight of 1333 as
    # 1.333, which must read as those numbers; 2.500 in RedLineRPM may be 2500 or 2.5, and is refused.
    # The same whatever separates the values: ";" (the locale's), "," or a tab, as the export dialog
    # offers them.
    mkdir -p "$lo/grouped"
    group_fods "$lo/fods/vehicles.fods" "$lo/grouped/vehicles-grouped.fods" Weight RedLineRPM
    edit_fods "$lo/grouped/vehicles-grouped.fods" "$lo/grouped/vehicles-grouped-changed.fods" 1 Weight \
      "$changed_weight" float
    edit_fods "$lo/grouped/vehicles-grouped.fods" "$lo/grouped/vehicles-grouped-ambiguous.fods" 1 RedLineRPM 2500 float
    for separator in 59 44 9; do
      back="$lo/grouped-back-$separator"
      libreoffice "$locale" "$back" "csv:Text - txt - csv (StarCalc):$separator,34,76,1,,1031,true,true,true" \
        "$lo/grouped/"*.fods
      sep="$(printf "\\$(printf %o "$separator")")"
      grep -q "${sep}1\\.800${sep}" "$back/vehicles-grouped.csv" || fail "LibreOffice $locale wrote no 1.800 ($separator)"
      check "LibreOffice $locale, thousands grouped, separator $separator" "$vehicles" "$back/vehicles-grouped.csv" ""
      check "LibreOffice $locale, thousands grouped, separator $separator, Weight changed" "$vehicles" \
        "$back/vehicles-grouped-changed.csv" "$work/expected-vehicles.bin"
      check_refused "LibreOffice $locale, thousands grouped, separator $separator, 2.500" "$vehicles" \
        "$back/vehicles-grouped-ambiguous.csv" '"2.500" may be 2500'
    done
    # The import language left as the locale's: "0.125" becomes 125, a spreadsheet's misreading that
    # import refuses, told as one (--force takes it; the editor's import preview marks it).
    cp "$vehicles" "$lo/eighth.bin"
    echo '{"changes": {"fordtFor": {"MaxPower": "0.125"}}}' >"$lo/eighth.json"
    "$cli" patch -q "$lo/eighth.bin" "$lo/eighth.json"
    "$cli" export -q "$lo/eighth.bin" -o "$lo/eighth.csv"
    libreoffice "$locale" "$lo/default-language" "$export" "--infilter=CSV:44,34,76,1,,,true,false" "$lo/eighth.csv"
    check_refused "LibreOffice $locale, the locale's import language: 0.125 comes back as 125" "$lo/eighth.bin" \
      "$lo/default-language/eighth.csv" 'MaxPower of record 1 "fordtFor": "125" where the file holds "0.125"'
  fi
done
libreoffice_seconds=$((SECONDS - libreoffice_started))

# ---- Python's csv and json modules, and jq

python3 - "$work/data" "$changed_weight" "$changed_object" <<'EOF'
import csv, json, os, sys
folder, weight, obj = sys.argv[1], sys.argv[2], sys.argv[3]
def rewrite_csv(name, out, change=None):
    with open(os.path.join(folder, name), newline='', encoding='utf-8') as f:
        rows = list(csv.reader(f))
    if change:
        rows[1][rows[0].index(change[0])] = change[1]
    with open(os.path.join(folder, out), 'w', newline='', encoding='utf-8') as f:
        csv.writer(f).writerows(rows)
def rewrite_json(name, out, change=None):
    with open(os.path.join(folder, name), encoding='utf-8') as f:
        data = json.load(f)
    if change:
        data['records'][0][change[0]] = change[1]
    with open(os.path.join(folder, out), 'w', encoding='utf-8') as f:
        json.dump(data, f, indent=2)
rewrite_csv('vehicles.csv', 'vehicles-py.csv')
rewrite_csv('vehicles.csv', 'vehicles-py-changed.csv', ('Weight', weight))
rewrite_csv('weapons.csv', 'weapons-py.csv')
rewrite_csv('weapons.csv', 'weapons-py-changed.csv', ('Object', obj))
rewrite_json('vehicles.json', 'vehicles-py.json')
rewrite_json('vehicles.json', 'vehicles-py-changed.json', ('Weight', int(weight)))  # a number, as a script sets it
rewrite_json('weapons.json', 'weapons-py.json')
rewrite_json('weapons.json', 'weapons-py-changed.json', ('Object', obj))
EOF
# pandas as a script uses it: the CSV read into a frame and written back, floats as it prints them.
# Debian's pandas is a module of Debian's own Python, which another python3 on PATH may not be.
/usr/bin/python3 - "$work/data" "$changed_weight" <<'EOF'
import os, sys
import pandas
folder, weight = sys.argv[1], sys.argv[2]
frame = pandas.read_csv(os.path.join(folder, 'vehicles.csv'))
assert frame.loc[1, 'DownForceRear'] == 1e-20, frame.loc[1, 'DownForceRear']  # read as written, not as 0
frame.to_csv(os.path.join(folder, 'vehicles-pandas.csv'), index=False)
frame.loc[0, 'Weight'] = int(weight)
frame.to_csv(os.path.join(folder, 'vehicles-pandas-changed.csv'), index=False)
EOF
check "pandas vehicles.csv" "$vehicles" "$work/data/vehicles-pandas.csv" ""
check "pandas vehicles.csv changed" "$vehicles" "$work/data/vehicles-pandas-changed.csv" "$work/expected-vehicles.bin"
jq . "$work/data/vehicles.json" >"$work/data/vehicles-jq.json"
jq ".records[0].Weight = $changed_weight" "$work/data/vehicles.json" >"$work/data/vehicles-jq-changed.json"
jq . "$work/data/weapons.json" >"$work/data/weapons-jq.json"
jq ".records[0].Object = \"$changed_object\"" "$work/data/weapons.json" >"$work/data/weapons-jq-changed.json"
for tool in py jq; do
  for kind in vehicles weapons; do
    if [[ "$kind" == vehicles ]]; then
      game="$vehicles" expected="$work/expected-vehicles.bin"
    else
      game="$weapons" expected="$work/expected-weapons.def"
    fi
    for format in csv json; do
      [[ "$tool" == jq && "$format" == csv ]] && continue
      check "$tool $kind.$format" "$game" "$work/data/$kind-$tool.$format" ""
      check "$tool $kind.$format changed" "$game" "$work/data/$kind-$tool-changed.$format" "$expected"
    done
  done
done

# ---- Copy and paste: the window's copied cells through Calc's sheet and back (the window test
# skips this case without LibreOffice, so it runs here).
if [ -x "$build/tests/app/recordcommands_test" ]; then
  VELKORA_CALC="$(command -v soffice)" QT_QPA_PLATFORM=offscreen "$build/tests/app/recordcommands_test" \
    pasteBackWhatCalcMakesOfACopy >"$work/paste.log" 2>&1 || {
    cat "$work/paste.log" >&2
    fail "the window's copied cells did not come back from LibreOffice as they went"
  }
  grep -q "0 failed, 0 skipped" "$work/paste.log" || { cat "$work/paste.log" >&2; fail "the paste check did not run"; }
  echo "ok   copy from the table, through LibreOffice Calc (C and German), paste back"
fi

echo "exchange-clients-check: every round trip passed; LibreOffice's took ${libreoffice_seconds} s, all of it $((SECONDS - started)) s"

#!/usr/bin/env bash
# Fails when a test was skipped and the skip is not on the caller's list of accepted skips, so that
# a test cannot pass CI by not running. Reads the JUnit report of a ctest run and finds:
#   - a test that ctest itself did not run (SKIP_RETURN_CODE, SKIP_REGULAR_EXPRESSION, DISABLED,
#     a missing required file), named "<ctest test>";
#   - a GoogleTest case that called GTEST_SKIP, named "<ctest test>/<Suite>.<Case>", and the
#     DISABLED_ cases of a GoogleTest program, named "<ctest test>/DISABLED";
#   - a QtTest function that called QSKIP, named "<ctest test>/<Class>::<function>(<data tag>)",
#     and a blacklisted QtTest function that failed (BFAIL), named the same way.
#
# Usage: tools/check-skips.sh <junit.xml> ['<pattern> <reason>' ...]
#   <junit.xml>  written by `ctest --output-junit <file>` in a build folder configured by this
#                project (its CTestCustom.cmake keeps each test's whole output in the report;
#                a report whose output was cut short is refused)
#   <pattern>    a shell pattern over the names above, e.g. 'platform_test/Platform.Sparse*';
#                the words after it say why CI accepts that skip (required)
# Exit status: 0 when every skip is accepted, 1 when one is not, 2 when the report cannot be read or
# holds no test. Prints every skip with its message, and the accepted ones with their reason.
set -euo pipefail
report="${1:?usage: tools/check-skips.sh <junit.xml> ['<pattern> <reason>' ...]}"
shift

patterns=()
reasons=()
for entry in "$@"; do
  pattern="${entry%%[[:space:]]*}"
  reason="$(sed 's/^[^[:space:]]*[[:space:]]*//' <<<"$entry")"
  if [ -z "$pattern" ] || [ -z "$reason" ]; then
    echo "check-skips: \"$entry\" is not '<pattern> <reason>'" >&2
    exit 2
  fi
  patterns+=("$pattern")
  reasons+=("$reason")
done

if [ ! -s "$report" ]; then
  echo "check-skips: no JUnit report at $report" >&2
  exit 2
fi

# One line per skip: name, a tab, the message. "#tests <n>" gives the number of ctest tests and
# "#cut <test>" a test whose output the report does not hold whole.
found="$(tr -d '\r' <"$report" | awk '
  function unescape(s) {
    gsub(/&lt;/, "<", s); gsub(/&gt;/, ">", s); gsub(/&quot;/, "\"", s); gsub(/&apos;/, "\047", s)
    gsub(/&amp;/, "\\&", s)
    return s
  }
  function attribute(line, key,    at, rest) {
    at = index(line, key "=\"")
    if (!at) return ""
    rest = substr(line, at + length(key) + 2)
    return unescape(substr(rest, 1, index(rest, "\"") - 1))
  }
  /<testcase / {
    test = attribute($0, "name"); tests++; running = ""; skipnext = 0; message = ""
    status = attribute($0, "status")
    if (status == "notrun" || status == "disabled") { ctestskip = 1; ctestwhy = status } else ctestskip = 0
  }
  /<skipped message=/ { ctestwhy = attribute($0, "message") }
  /<\/testcase>/ { if (ctestskip) print test "\t" ctestwhy; ctestskip = 0 }
  /exceeds the threshold of [0-9]+ bytes/ { print "#cut " test }
  {
    line = $0
    sub(/^[ \t]*<system-out>/, "", line)
    sub(/<\/system-out>[ \t]*$/, "", line)
    line = unescape(line)
  }
  # GoogleTest
  line ~ /^\[ RUN      \] / { running = substr(line, 14); skipnext = 0; message = ""; next }
  skipnext && line != "" { message = line; skipnext = 0; next }
  line ~ /: Skipped$/ { skipnext = 1; next }
  line ~ /^\[  SKIPPED \] [^ ]+ \([0-9]+ ms\)$/ {
    name = substr(line, 14); sub(/ \([0-9]+ ms\)$/, "", name)
    print test "/" name "\t" message; message = ""; next
  }
  line ~ /^  YOU HAVE [0-9]+ DISABLED TESTS?$/ { print test "/DISABLED\t" substr(line, 3); next }
  # QtTest: "SKIP   : Class::function(tag) message" and "BFAIL  : Class::function(tag) message"
  line ~ /^(SKIP   |BFAIL  ): [^ ]+\(/ {
    rest = substr(line, 10)
    name = substr(rest, 1, index(rest, ")"))
    print test "/" name "\t" (substr(line, 1, 5) == "BFAIL" ? "failed, blacklisted: " : "") substr(rest, length(name) + 2)
  }
  END { print "#tests " tests + 0 }
')"

tests="$(sed -n 's/^#tests //p' <<<"$found")"
if [ "$tests" -eq 0 ]; then
  echo "check-skips: $report holds no test" >&2
  exit 2
fi
cut_short="$(sed -n 's/^#cut //p' <<<"$found" | sort -u)"
if [ -n "$cut_short" ]; then
  echo "check-skips: $report holds only part of the output of:" $cut_short >&2
  echo "check-skips: run ctest in a build folder configured by this project (its CTestCustom.cmake keeps it whole)" >&2
  exit 2
fi

skips=0
refused=0
used=()
while IFS=$'\t' read -r name message; do
  [ -n "$name" ] && [ "${name:0:1}" != "#" ] || continue
  skips=$((skips + 1))
  accepted=""
  for i in "${!patterns[@]}"; do
    # shellcheck disable=SC2053  # the pattern is a glob on purpose
    if [[ "$name" == ${patterns[$i]} ]]; then
      accepted="${reasons[$i]}"
      used[$i]=1
      break
    fi
  done
  if [ -n "$accepted" ]; then
    echo "check-skips: skipped, accepted: $name: $message (accepted: $accepted)"
  else
    echo "check-skips: SKIPPED, NOT ACCEPTED: $name: $message" >&2
    refused=$((refused + 1))
  fi
done <<<"$found"
for i in "${!patterns[@]}"; do
  [ -n "${used[$i]:-}" ] || echo "check-skips: note: no skip matched the accepted pattern ${patterns[$i]}"
done

if [ "$refused" -gt 0 ]; then
  echo "check-skips: $refused of $skips skips are not on the list of accepted skips: such a test must run in CI," \
    "or be listed with the reason it cannot" >&2
  exit 1
fi
echo "check-skips: $tests tests, $skips skips, each accepted"

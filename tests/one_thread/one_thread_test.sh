#!/usr/bin/env bash
# Runs whole conversions where no thread can be started beside the
# program's own (an ordinary user under `prlimit --nproc=1`; root is not
# held to that limit, so root runs them as nobody) and checks that each
# writes the same bytes as without the limit: the CSV and NUM saves, which
# compose on helper threads where they can, and the rest.
#   one_thread_test.sh <kelmora-convert>
set -euo pipefail
convert="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
# A copy, so that the ordinary user can run it wherever the build lies.
cp "$convert" "$scratch/kelmora-convert"

python3 - "$scratch" <<'PYTHON'
import sys
folder = sys.argv[1]
with open(f"{folder}/utf8.aaf", "wb") as out:
    out.write("".join("#A93:Kovács%d,Éva,F,05.03.1971g,14:30,Győr,Hungary\r\n"
                      "#B93:*,47N41,17E38,1he00,0\r\n\r\n" % i for i in range(3000)).encode())
with open(f"{folder}/latin2.aaf", "wb") as out:
    out.write("#A93:Nagy,Anna,F,05.03.1971g,14:30,Szeged,Hungary\r\n"
              "#B93:*,46N15,20E07,1he00,0\r\n#ZNA:from a letter\r\n\r\n".encode("cp1250"))
PYTHON

# LeakSanitizer looks for leaks on a thread of its own, which cannot be had
# there: the run without the limit checks for leaks.
limited=(env "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" prlimit --nproc=1)
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody "$scratch"
  limited=(setpriv --reuid=nobody --regid=nogroup --clear-groups "${limited[@]}")
fi

for target in aaf qck csv num hor; do
  for mode in "" --all-in-one; do
    for side in free limited; do
      out="$scratch/$side-$target$mode"
      mkdir "$out"
      [ "$side" = limited ] && chown nobody "$out" 2>/dev/null || true
      run=("$scratch/kelmora-convert")
      [ "$side" = limited ] && run=("${limited[@]}" "$scratch/kelmora-convert")
      if ! "${run[@]}" --quiet --to "$target" $mode --output-dir "$out" --report "$out/findings.csv" \
           "$scratch/utf8.aaf" "$scratch/latin2.aaf" >"$scratch/$side.log" 2>&1; then
        echo "kelmora-convert --to $target $mode failed under ${side} threads:" >&2
        cat "$scratch/$side.log" >&2
        exit 1
      fi
    done
    # The outputs by name, less the unit numbers taken from the clock.
    for side in free limited; do
      (cd "$scratch/$side-$target$mode" && find . -type f -exec md5sum {} + |
         sed 's/\(alldata\|utf8\|latin2\)[0-9]*/\1/' | sort -k2) >"$scratch/$side.sums"
    done
    if ! diff "$scratch/free.sums" "$scratch/limited.sums" >&2; then
      echo "--to $target $mode wrote other bytes without helper threads" >&2
      exit 1
    fi
  done
done
echo "Every target writes the same bytes with and without helper threads."

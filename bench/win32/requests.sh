#!/usr/bin/env bash
# Counts the requests each program sends to the wineserver from its start until the thread that made
# its main window first waits for a message with nothing left to do: under Wine nearly every window
# operation is such a round trip, and their number does not vary with the machine's load.
# Runs inside a Wine session (wine-session.sh shell DIR ...), which it leaves with a new wineserver.
# Usage: requests.sh PROGRAM CLASS [PROGRAM CLASS]...   (CLASS: the main window's class name)
set -euo pipefail
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# A wineserver that logs every request.
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w
setsid "$wineserver" -f -d1 -p </dev/null >>"$log" 2>&1 &
"$wine" cmd /c exit </dev/null >/dev/null 2>&1

while (($# >= 2)); do
    program=$1 class=$2
    shift 2
    for pass in warm counted; do
        : >"$log"
        # The program runs until closed; it is stopped once it has long been idle.
        timeout 5 "$wine" "$program" </dev/null >/dev/null 2>&1 || true
    done
    # A request reads "0024: name( ... )", a reply "0024: name() = STATUS { ... }".
    awk -v class="$class" -v name="$(basename "$program")" '
        /^[0-9a-f]+: [a-z_]+\( / {
            ++requests
            if ($2 == "create_window(" && index($0, "class=L\"" class "\"") && thread == "")
                thread = $1
            next
        }
        thread != "" && $1 == thread && $2 == "get_message()" && $4 == "PENDING" {
            printf "%s\t%d requests to the wineserver\n", name, requests
            found = 1
            exit
        }
        END { if (!found) { print name ": no window of class " class " waited" > "/dev/stderr"; exit 1 } }
    ' "$log"
done

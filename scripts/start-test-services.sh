#!/usr/bin/env bash
# Starts what the tests need beside the program: the CUPS scheduler with a queue
# "PDF" that prints into PDF files (cups-pdf), the default printer of the machine
# the tests run on. The printing tests read their pages back from those files.
# Xvfb is started by each X test for itself through xvfb-run.
#
# Safe to run again and while other test runs print: a running scheduler and an
# existing queue are left as they are.
set -euo pipefail

queue=PDF
if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi

running() { lpstat -r 2>/dev/null | grep -q "is running"; }

if ! running; then
  # In a container the scheduler does not start on installation.
  "${as_root[@]}" /usr/sbin/cupsd
  for _ in $(seq 50); do
    running && break
    sleep 0.1
  done
  running
fi

if ! lpstat -p "$queue" >/dev/null 2>&1; then
  # Without the pdftocairo renderer the Chinese text of the pages cannot be read back.
  "${as_root[@]}" lpadmin -p "$queue" -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd \
    -o pdftops-renderer-default=pdftocairo -o printer-is-shared=false
fi
# Label=1 puts the job number in front of every file name: two jobs of one title
# never overwrite each other's file, and each test finds its own.
if ! lpoptions -p "$queue" -l | grep -q '^Label.*\*1'; then
  "${as_root[@]}" lpadmin -p "$queue" -o Label=1
fi
# A queue stopped or refusing jobs (a test's leftovers, an earlier session) prints nothing.
"${as_root[@]}" cupsenable "$queue"
"${as_root[@]}" cupsaccept "$queue"
if ! lpstat -d 2>/dev/null | grep -q ": $queue\$"; then
  "${as_root[@]}" lpadmin -d "$queue"
fi

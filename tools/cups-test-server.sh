#!/usr/bin/env bash
# Starts a private CUPS scheduler for the printer tests, with one PDF printer queue
# ("VintrelloPDF", Debian's cups-pdf driver), and prints the CUPS_SERVER value that reaches it.
# It listens only on a local socket in its own folder and leaves the system's CUPS alone.
# Safe to run again: a scheduler that answers already is kept, and so is its queue.
#   eval "$(tools/cups-test-server.sh)"      # sets CUPS_SERVER for the tests
#   tools/cups-test-server.sh stop
set -euo pipefail

dir="${VINTRELLO_CUPS_DIR:-/tmp/vintrello-cups}"
sock="$dir/cups.sock"
queue="VintrelloPDF"
trays="VintrelloTrays"
ppd="/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"

answers() { [ -S "$sock" ] && lpstat -h "$sock" -r 2>/dev/null | grep -q "is running"; }

if [ "${1:-}" = "stop" ]; then
  if [ -f "$dir/cupsd.pid" ]; then kill "$(cat "$dir/cupsd.pid")" 2>/dev/null || true; fi
  exit 0
fi

if ! command -v cupsd >/dev/null || [ ! -f "$ppd" ]; then
  echo "cups-test-server: cupsd or the cups-pdf driver is not installed" >&2
  exit 1
fi

if ! answers; then
  mkdir -p "$dir"/{spool,cache,state,log,ppd,tmp}
  chmod 0755 "$dir"
  cat > "$dir/cupsd.conf" <<CONF
Listen $sock
Browsing No
DefaultShared No
WebInterface No
LogLevel warn
# The print tests find their jobs in the history: no limit, so a long session never fills it.
MaxJobs 0
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
  cat > "$dir/cups-files.conf" <<CONF
ServerRoot $dir
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
SystemGroup root
CONF
  rm -f "$sock"
  # In the foreground of its own session, so its process id is known and it outlives this script.
  setsid cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" </dev/null >"$dir/log/stdout" 2>&1 &
  echo $! > "$dir/cupsd.pid"
  for _ in $(seq 1 50); do answers && break; sleep 0.1; done
  if ! answers; then
    echo "cups-test-server: the scheduler did not start; see $dir/log/error_log" >&2
    exit 1
  fi
fi

if ! lpstat -h "$sock" -p "$queue" >/dev/null 2>&1; then
  lpadmin -h "$sock" -p "$queue" -E -v cups-pdf:/ -P "$ppd" -o PageSize=A4 2>&1 | grep -v deprecated || true
  lpadmin -h "$sock" -d "$queue"
fi

# A second queue on the same driver whose description adds three paper trays and margins
# that a real printer has: A4 and Letter lose 1/4 inch left and right, 1/2 inch at the
# bottom and 1/3 inch at the top.
if ! lpstat -h "$sock" -p "$trays" >/dev/null 2>&1; then
  sed -e 's|^\*ImageableArea A4/A4: .*|*ImageableArea A4/A4: "18 36 577 818"|' \
      -e 's|^\*ImageableArea Letter/US Letter: .*|*ImageableArea Letter/US Letter: "18 36 594 768"|' \
      -e 's|^\*NickName: .*|*NickName: "Vintrello test printer with trays"|' \
      -e '/^\*OpenUI \*Resolution/i\
*OpenUI *InputSlot/Media Source: PickOne\
*OrderDependency: 20 AnySetup *InputSlot\
*DefaultInputSlot: Lower\
*InputSlot Upper/Upper Tray: "<</MediaPosition 0>>setpagedevice"\
*InputSlot Lower/Lower Tray: "<</MediaPosition 1>>setpagedevice"\
*InputSlot Disc/  CD Tray  : "<</MediaPosition 2>>setpagedevice"\
*CloseUI: *InputSlot' "$ppd" > "$dir/trays.ppd"
  lpadmin -h "$sock" -p "$trays" -E -v cups-pdf:/ -P "$dir/trays.ppd" 2>&1 | grep -v deprecated || true
fi

# A third queue whose two trays have one name, as some drivers name their trays.
twins="VintrelloTwinTrays"
if ! lpstat -h "$sock" -p "$twins" >/dev/null 2>&1; then
  sed -e 's|^\*NickName: .*|*NickName: "Vintrello test printer with twin trays"|' \
      -e '/^\*OpenUI \*Resolution/i\
*OpenUI *InputSlot/Media Source: PickOne\
*OrderDependency: 20 AnySetup *InputSlot\
*DefaultInputSlot: Second\
*InputSlot First/Tray: "<</MediaPosition 0>>setpagedevice"\
*InputSlot Second/Tray: "<</MediaPosition 1>>setpagedevice"\
*CloseUI: *InputSlot' "$ppd" > "$dir/twins.ppd"
  lpadmin -h "$sock" -p "$twins" -E -v cups-pdf:/ -P "$dir/twins.ppd" 2>&1 | grep -v deprecated || true
fi

# Jobs sent to the queues keep their documents in $dir/spool (d<job>-001) and their
# attributes (c<job>); cups-pdf writes its PDF files to the job owner's ~/PDF.
echo "export CUPS_SERVER=$sock"

# Sourced by the scripts that run the host against the local game server of a build folder
# ($build): starts it on a free port and stops it.

local_server_pid=
local_server_port=

stop_local_server() {
  if [ -n "$local_server_pid" ]; then
    kill "$local_server_pid" 2>/dev/null || true
    wait "$local_server_pid" 2>/dev/null || true
    local_server_pid=
  fi
}

# start_local_server FOLDER NAME [PLACING COMMAND...] -- [SERVER OPTIONS...]
# Starts the server (after the command that places it on processors, if any), its output in
# FOLDER/server.out and its log in FOLDER/server.log, waits for its port (local_server_port) and
# writes FOLDER/thornveil.conf, the deployment settings for it. The server reads the game's data
# tables from the resource folder the host is given ($local_server_resources, else "resources").
# Exits, NAME telling who, when it does not start.
start_local_server() {
  local work=$1 name=$2
  shift 2
  local place=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    place+=("$1")
    shift
  done
  shift || true
  "${place[@]}" "$build/tests/server/thornveil-server" --resources "${local_server_resources:-resources}" "$@" \
    >"$work/server.out" 2>"$work/server.log" &
  local_server_pid=$!
  local_server_port=
  for _ in $(seq 200); do
    # The server's output file may not be there yet: its redirection is made in the child.
    local_server_port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' "$work/server.out" 2>/dev/null || true)
    [ -n "$local_server_port" ] && break
    kill -0 "$local_server_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$local_server_port" ]; then
    echo "$name: the local game server did not start" >&2
    cat "$work/server.log" >&2
    exit 1
  fi
  sed "s/@PORT@/$local_server_port/g" config/local-server.conf.in >"$work/thornveil.conf"
}

# Sourced by scripts/test.sh: starts a throw-away PostgreSQL server on loopback for the
# tests and exports where it listens (QOR_TEST_PGHOST, QOR_TEST_PGPORT, QOR_TEST_PGUSER).
# The server and its folder are removed when the sourcing shell exits.

qor_pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$qor_pg_bin" ] || [ ! -x "$qor_pg_bin/initdb" ]; then
  echo "start-test-postgres: no PostgreSQL server installed; server tests will be skipped" >&2
  return 0
fi

qor_pg_dir=$(mktemp -d /tmp/qor-pg.XXXXXX)
if [ "$(id -u)" -eq 0 ]; then
  chown postgres "$qor_pg_dir"
  qor_as_pg=(runuser -u postgres --)
else
  qor_as_pg=()
fi

qor_stop_postgres() {
  "${qor_as_pg[@]}" "$qor_pg_bin/pg_ctl" -D "$qor_pg_dir/data" -m fast stop >/dev/null 2>&1 || true
  rm -rf "$qor_pg_dir"
}
trap qor_stop_postgres EXIT

"${qor_as_pg[@]}" "$qor_pg_bin/initdb" -D "$qor_pg_dir/data" -A trust -U postgres -E UTF8 \
  --locale=C.UTF-8 >"$qor_pg_dir/initdb.log" 2>&1
# A port that looked free may be taken by the time the server binds it: try the next one.
qor_pg_port=""
qor_pg_tries=0
for p in $(seq 54320 54420); do
  (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null && continue
  [ $((qor_pg_tries += 1)) -le 5 ] || break
  if "${qor_as_pg[@]}" "$qor_pg_bin/pg_ctl" -D "$qor_pg_dir/data" \
       -o "-p $p -k $qor_pg_dir -c listen_addresses=127.0.0.1" -l "$qor_pg_dir/log" -w start >/dev/null; then
    qor_pg_port=$p
    break
  fi
done
if [ -z "$qor_pg_port" ]; then
  echo "start-test-postgres: the server did not start; see $qor_pg_dir/log" >&2
  cat "$qor_pg_dir/log" >&2
  return 1
fi

export QOR_TEST_PGHOST=127.0.0.1 QOR_TEST_PGPORT=$qor_pg_port QOR_TEST_PGUSER=postgres
echo "start-test-postgres: PostgreSQL listening on 127.0.0.1:$qor_pg_port"

# Sourced by scripts/test.sh: starts a throw-away PostgreSQL server on loopback for the
# tests and exports where it listens (QOR_TEST_PGHOST, QOR_TEST_PGPORT, QOR_TEST_PGUSER).
# The server and its folder are removed when the sourcing shell exits.

qor_pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$qor_pg_bin" ] || [ ! -x "$qor_pg_bin/initdb" ]; then
  echo "start-test-postgres: no PostgreSQL server installed; server tests will be skipped" >&2
  return 0
fi

qor_pg_dir=$(mktemp -d /tmp/qor-pg.XXXXXX)
qor_pg_port=""
for p in $(seq 54320 54420); do
  if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then qor_pg_port=$p; break; fi
done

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
"${qor_as_pg[@]}" "$qor_pg_bin/pg_ctl" -D "$qor_pg_dir/data" \
  -o "-p $qor_pg_port -k $qor_pg_dir -c listen_addresses=127.0.0.1" -l "$qor_pg_dir/log" -w start >/dev/null

export QOR_TEST_PGHOST=127.0.0.1 QOR_TEST_PGPORT=$qor_pg_port QOR_TEST_PGUSER=postgres
echo "start-test-postgres: PostgreSQL listening on 127.0.0.1:$qor_pg_port"

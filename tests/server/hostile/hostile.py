#!/usr/bin/env python3
"""Hostile traffic against a real gravewake-scores on 127.0.0.1.

    hostile.py --server BIN [--db sqlite|postgres] [--temp-postgres BIN] [--short]

Starts the server with its default limits, attacks it from many loopback
addresses (127.0.0.2 and up), measures a player on 127.0.0.1 meanwhile, and
prints one line per figure. Exits 1 when a figure misses its goal. Every
connection goes to 127.0.0.1 only, and every phase is bounded in count and
time.
"""
import argparse
import json
import os
import resource
import selectors
import socket
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

import run_attacks

VERSION = "/cgi/version.pl?version&prg=Gravewake"
PAGE = "/cgi/version.pl?prg=Gravewake&show&type=0"
failures = []
# The figures' goals in full; the short form in `make test` shares the
# machine with other tests, so it holds the same traffic to looser bounds
# (answered at all, memory bounded) and leaves the figures to `make hostile`.
goals = {"p99_ms": 100, "peak_mb": 64}


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)


def attacker(n):
    """The n-th attacking address: 127.0.0.2, 127.0.0.3, ... 127.0.1.0, ..."""
    n += 2
    return "127.0.%d.%d" % (n // 250, n % 250 + (0 if n // 250 == 0 else 1))


def connect(port, source="127.0.0.1", timeout=2.0):
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.settimeout(timeout)
    s.bind((source, 0))
    s.connect(("127.0.0.1", port))
    return s


def read_answer(s, limit=1 << 20):
    """One whole answer (head and Content-Length body), or what came before a close."""
    data = b""
    while b"\r\n\r\n" not in data and len(data) < limit:
        chunk = s.recv(65536)
        if not chunk:
            return data
        data += chunk
    head, _, body = data.partition(b"\r\n\r\n")
    length = 0
    for line in head.split(b"\r\n")[1:]:
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            length = int(value.strip())
    while len(body) < length:
        chunk = s.recv(65536)
        if not chunk:
            break
        body += chunk
    return head + b"\r\n\r\n" + body


def status_of(answer):
    try:
        return int(answer.split(b" ", 2)[1]) if answer.startswith(b"HTTP/") else 0
    except (IndexError, ValueError):
        return 0


def ask(port, target, source="127.0.0.1", extra=b"", method="GET"):
    """One request on a new connection, like the game; (status, answer, seconds)."""
    start = time.monotonic()
    try:
        with connect(port, source) as s:
            s.sendall(b"%s %s HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n%s\r\n"
                      % (method.encode(), target.encode(), extra))
            answer = read_answer(s)
    except OSError:
        answer = b""
    return status_of(answer), answer, time.monotonic() - start


class Server:
    def __init__(self, binary, db, workdir, extra=(), env=None, log="server.err"):
        secret = os.path.join(workdir, "secret")
        with open(secret, "wb") as f:
            f.write(os.urandom(32))
        os.chmod(secret, 0o600)
        self.process = subprocess.Popen(
            [binary, "--listen", "127.0.0.1:0", "--db", db, "--secret-file", secret] + list(extra),
            stdout=subprocess.PIPE, stderr=open(os.path.join(workdir, log), "ab"),
            env=dict(os.environ, **(env or {})))
        line = self.process.stdout.readline().decode()
        if "listening on" not in line:
            raise RuntimeError("the server did not start: " + line)
        self.port = int(line.strip().rsplit(":", 1)[1])

    def peak_mb(self):
        with open("/proc/%d/status" % self.process.pid) as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / 1024.0
        return -1.0

    def alive(self):
        return self.process.poll() is None and ask(self.port, VERSION)[0] == 200

    def stored(self):
        total = 0
        for t in range(3):
            status, answer, _ = ask(self.port, "/cgi/version.pl?prg=Gravewake&show&type=%d&format=json&all" % t)
            body = answer.partition(b"\r\n\r\n")[2]
            total += len(json.loads(body)["scores"]) if status == 200 else 0
        return total

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()


class Botnet:
    """`idle` connections that send nothing and `slow` ones that send a byte
    every 2 s, a few from each address, each opened again when the server
    closes it; on a thread of its own until stop()."""

    def __init__(self, port, idle, slow, per_address=8):
        self.port, self.per_address = port, per_address
        self.kinds = ["idle"] * idle + ["slow"] * slow
        self.stopped = threading.Event()
        self.opened = 0
        self.closed_by_server = 0
        self.thread = threading.Thread(target=self.run, daemon=True)

    def open(self, index, selector):
        try:
            s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            s.setblocking(False)
            s.bind((attacker(index // self.per_address), 0))
            s.connect_ex(("127.0.0.1", self.port))
            selector.register(s, selectors.EVENT_READ, index)
            self.opened += 1
            return s
        except OSError:
            return None

    def run(self):
        selector = selectors.DefaultSelector()
        socks = {}
        for i in range(len(self.kinds)):
            socks[i] = self.open(i, selector)
        slow_line = b"GET " + VERSION.encode() + b" HTTP/1.1\r\n"
        sent = {i: 0 for i in socks}
        next_byte = time.monotonic() + 2
        while not self.stopped.is_set():
            for key, _ in selector.select(0.2):
                s, i = key.fileobj, key.data
                try:
                    data = s.recv(4096)
                except OSError:
                    data = b""
                if not data:
                    selector.unregister(s)
                    s.close()
                    self.closed_by_server += 1
                    socks[i] = self.open(i, selector)
                    sent[i] = 0
            if time.monotonic() >= next_byte:
                next_byte += 2
                for i, s in socks.items():
                    if s is not None and self.kinds[i] == "slow":
                        try:
                            s.send(slow_line[sent[i] % len(slow_line):][:1])
                            sent[i] += 1
                        except OSError:
                            pass
        for s in socks.values():
            if s is not None:
                s.close()

    def start(self):
        self.thread.start()

    def stop(self):
        self.stopped.set()
        self.thread.join()


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(p / 100.0 * (len(ordered) - 1))))]


def player_under_botnet(server, idle, slow, asks, pause):
    bots = Botnet(server.port, idle, slow)
    bots.start()
    time.sleep(3)  # every attacker connected, the slow ones some bytes in
    times, unanswered = [], 0
    for _ in range(asks):
        status, _, seconds = ask(server.port, VERSION)
        if status == 200:
            times.append(seconds)
        else:
            unanswered += 1
        time.sleep(pause)
    bots.stop()
    p99 = percentile(times, 99) * 1000 if times else float("inf")
    check(unanswered == 0 and p99 <= goals["p99_ms"],
          "player beside %d idle and %d slow connections from %d addresses: %d asks, p50 %.1f ms, "
          "p99 %.1f ms, max %.1f ms, %d unanswered (attackers opened %d connections, the server closed %d)"
          % (idle, slow, (idle + slow + 7) // 8, asks, percentile(times, 50) * 1000 if times else 0, p99,
             max(times) * 1000 if times else 0, unanswered, bots.opened, bots.closed_by_server))


def one_address_cut_off(server, tries=64, limit=32):
    held = []
    for _ in range(tries):
        try:
            held.append(connect(server.port, "127.0.0.253"))
        except OSError:
            pass
    time.sleep(0.3)
    answered = 0
    for s in held:
        try:
            s.sendall(b"GET %s HTTP/1.1\r\nHost: x\r\n\r\n" % VERSION.encode())
            answered += status_of(read_answer(s)) == 200
        except OSError:
            pass
    for s in held:
        s.close()
    check(answered == limit, "one address opening %d connections: %d served (its limit %d)"
          % (tries, answered, limit))


def flood_without_end(server, head, unit, total, label):
    """Sends `head` then `unit` again and again, up to `total` bytes, stopping
    when the server closes; then waits for the close and checks the peak
    memory and that the server still answers."""
    sent = 0
    answer = b""
    closed = False
    start = time.monotonic()
    try:
        with connect(server.port, "127.0.0.20", timeout=5) as s:
            s.sendall(head)
            sent = len(head)
            block = unit * max(1, 65536 // len(unit))
            while sent < total and time.monotonic() - start < 20:
                sent += s.send(block)
            while True:  # all of it fitted in the kernel's buffers: the close is still to come
                chunk = s.recv(65536)
                if not chunk:
                    break
                answer += chunk
            closed = True
    except OSError:
        closed = True  # reset while sending or reading: the server closed with bytes unread
    peak = server.peak_mb()
    up = server.alive()
    status = status_of(answer)
    check(closed and status in (0, 414, 431) and peak < goals["peak_mb"] and up,
          "%s: answered %s and closed after %d bytes had left the client (the kernel's buffers take "
          "megabytes), peak memory %.1f MB, still answering: %s"
          % (label, status or "nothing", sent, peak, up))


def range_parts(server, parts=2700):
    whole = ask(server.port, PAGE)[1].partition(b"\r\n\r\n")[2]
    header = b"Range: bytes=" + b",".join([b"0-"] * parts) + b"\r\n"
    status, answer, _ = ask(server.port, PAGE, extra=header)
    check(len(answer) <= len(whole) + 1024 and status in (200, 431),
          "Range of %d parts: %d, %d bytes against a page of %d" % (parts, status, len(answer), len(whole)))


def malformed(server):
    before = server.stored()
    cases = [
        ("8 KB path", b"GET /" + b"a" * 8192 + b" HTTP/1.1\r\nHost: x\r\n\r\n"),
        ("8 KB query", b"GET /cgi/version.pl?hs&prg=Gravewake&inf=" + b"K" * 8192 + b" HTTP/1.1\r\nHost: x\r\n\r\n"),
        ("NUL bytes", b"GET /cgi/version.pl?hs&prg=Gravewake&inf=KK\x00KK HTTP/1.1\r\nHost: x\r\n\r\n"),
        ("NUL in a submission's header", b"GET /cgi/version.pl?hs&prg=Gravewake&inf=KKKKKKKK HTTP/1.1\r\n"
                                         b"Host: x\x00y\r\n\r\n"),
        ("invalid UTF-8", b"GET /cgi/version.pl?hs&prg=Gravewake&inf=\xc3\x28\xff\xfe HTTP/1.1\r\nHost: x\r\n\r\n"),
        ("stray percent signs", b"GET /cgi/version.pl?hs&prg=Gravewake&inf=%%%zz%4 HTTP/1.1\r\nHost: x\r\n\r\n"),
        ("HTTP/2 preface", b"PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n" + b"\x00\x00\x12\x04\x00\x00\x00\x00\x00" + b"\x00" * 18),
        ("pipelined bad submissions", b"".join(
            b"GET /cgi/version.pl?hs&prg=Gravewake&inf=KKKKKKKK%d HTTP/1.1\r\nHost: x\r\n\r\n" % i for i in range(50))),
        ("POST declaring 1 GB", b"POST /cgi/version.pl?hs&prg=Gravewake HTTP/1.1\r\nHost: x\r\n"
                                b"Content-Length: 1000000000\r\n\r\n" + b"x" * 4096),
        ("POST elsewhere", b"POST /upload HTTP/1.1\r\nHost: x\r\nContent-Length: 10\r\n\r\n0123456789"),
    ]
    for n, (label, request) in enumerate(cases):
        answers = []
        closed = False
        data = b""
        try:
            with connect(server.port, "127.0.0.%d" % (30 + n), timeout=3) as s:
                s.sendall(request)
                s.shutdown(socket.SHUT_WR)
                while True:
                    chunk = s.recv(65536)
                    if not chunk:
                        closed = True
                        break
                    data += chunk
        except socket.timeout:
            pass  # answered and kept open: fine when every answer is a 4xx
        except OSError:
            closed = True
        for piece in data.split(b"HTTP/1.1 ")[1:]:
            answers.append(int(piece[:3]))
        # The preface is answered 505 (not a version spoken here), then closed.
        allowed = (lambda a: a == 505) if label == "HTTP/2 preface" else (lambda a: False)
        good = all(400 <= a < 500 or allowed(a) for a in answers) and (closed or bool(answers))
        check(good, "%s: answers %s, closed %s" % (label, sorted(set(answers)) or "none", closed))
    after = server.stored()
    check(after == before and server.alive(), "after the malformed requests: %d stored before, %d after, up"
          % (before, after))


def submission_flood(server, count=200, per_minute=30):
    start = time.monotonic()
    statuses = [ask(server.port, "/cgi/version.pl?hs&prg=Gravewake&inf=KKKKKKKK", "127.0.0.60")[0]
                for _ in range(count)]
    # The bucket refills one submission every 60/per_minute seconds meanwhile.
    refilled = int((time.monotonic() - start) * per_minute / 60) + 1
    examined = statuses.count(400)
    limited = statuses.count(429)
    other = ask(server.port, "/cgi/version.pl?hs&prg=Gravewake&inf=KKKKKKKK", "127.0.0.61")[0]
    version = ask(server.port, VERSION, "127.0.0.62")[0]
    check(statuses[:per_minute].count(400) == per_minute and examined <= per_minute + refilled and
          examined + limited == count and other == 400 and version == 200,
          "submission flood of %d from one address: %d examined (400), %d got 429; another address "
          "examined (%d), its version %d" % (count, examined, limited, other, version))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--server", required=True)
    parser.add_argument("--db", choices=["sqlite", "postgres"], default="sqlite")
    parser.add_argument("--temp-postgres")
    parser.add_argument("--short", action="store_true")
    parser.add_argument("--standin", help="the sandbox test's checker stand-in, for the SIGTERM case")
    parser.add_argument("--only-runs", action="store_true", help="only the attacks on the run checker")
    args = parser.parse_args()
    if args.short:
        goals.update(p99_ms=2000, peak_mb=256)
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (min(hard, 8192), hard))

    with tempfile.TemporaryDirectory() as workdir:
        cluster = None
        db = os.path.join(workdir, "scores.db")
        if args.db == "postgres":
            cluster = subprocess.Popen([args.temp_postgres], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
            db = cluster.stdout.readline().decode().strip()
            if not db.startswith("postgresql://"):
                print("FAIL no PostgreSQL cluster")
                return 1
        server = Server(args.server, db, workdir)
        print("server on 127.0.0.1:%d, %s" % (server.port, args.db), flush=True)
        try:
            if args.only_runs:
                pass
            elif args.short:
                player_under_botnet(server, idle=200, slow=16, asks=50, pause=0.02)
            else:
                # Long enough for the idle ones to time out and the slow ones to miss
                # their deadline, again and again.
                player_under_botnet(server, idle=2000, slow=64, asks=200, pause=0.06)
            if not args.only_runs:
                http_attacks(server)
            run_checker_attacks(args, server, db, workdir)
            check(server.alive(), "the server answers at the end (peak memory %.1f MB)" % server.peak_mb())
        finally:
            server.stop()
            if cluster:
                cluster.stdin.close()
                cluster.wait(60)
    print("PASS" if not failures else "FAILED: %d" % len(failures))
    return 0 if not failures else 1


def http_attacks(server):
    one_address_cut_off(server)
    flood_without_end(server, b"GET /", b"a", 1 << 30, "a 1 GiB request line")
    flood_without_end(server, b"GET " + VERSION.encode() + b" HTTP/1.1\r\n",
                      b"X-A: b\r\n", 100000 * 8, "100,000 headers")
    range_parts(server)
    malformed(server)
    submission_flood(server)


def run_checker_attacks(args, server, db, workdir):
    """The attacks on the run checker; the memory floods each on a server of
    their own, so its peak is theirs."""
    game_dir = os.path.dirname(os.path.abspath(args.server))
    headless = os.path.join(game_dir, "gravewake-headless")
    psql = "psql"
    # From level 1, as every game the world table takes begins; with no
    # attempt it is proved "offline".
    honest = run_attacks.Recording(headless, game_dir, workdir, 11, 4000, long_script=True).games[0]
    long_game = run_attacks.Recording(headless, game_dir, workdir, 12, 12000 if args.short else 42000,
                                      long_script=True).longest()
    print("recorded: an honest game of %d bytes, a long one of %d bytes" % (len(honest[2]), len(long_game[2])),
          flush=True)
    # A long honest run sent for a result it did not reach: played whole, then rejected.
    run_attacks.fair_checking(server, check, honest, long_game[2], senders=9, per_sender=6 if args.short else 30)
    # Six addresses, so that every junk run reaches the server: from three,
    # half the results are refused already, a run counting in the rate limit.
    run_attacks.junk_runs(server, check, db, psql, senders=2 if args.short else 6,
                          per_sender=5 if args.short else 15)
    run_attacks.attempt_flood(server, check, db, psql, count=80 if args.short else 200)
    run_attacks.made_up_versions(server, check, honest, senders=6 if args.short else 80)
    run_attacks.older_format_of_this_version(server, check, honest)

    # The memory floods and the stop each get a server and SQLite file of
    # their own: their peak and their queue are theirs alone.
    goal = 256 if args.short else 128
    flooded = Server(args.server, os.path.join(workdir, "posts.db"), workdir)
    try:
        run_attacks.post_flood(flooded, check, goal, addresses=4 if args.short else 8,
                               per_address=8 if args.short else 32)
    finally:
        flooded.stop()
    flooded = Server(args.server, os.path.join(workdir, "downloads.db"), workdir)
    try:
        type_, score, run = long_game
        p = run_attacks.submit(flooded.port, "127.0.0.1", type_, "Long", score)
        run_attacks.upload(flooded.port, "127.0.0.1", p, run)
        run_attacks.wait_for_verdict(flooded.port, type_, score, 60)
        row = [e for e in run_attacks.entries(flooded.port, type_) if e.get("score") == score and
               e.get("state") in run_attacks.PROVED]
        row_id = int(row[0]["run"].rsplit("=", 1)[1]) if row else 0
        # The largest run a row can keep, in place of the proved one's bytes:
        # what the flood holds is the server's part of each, not the run.
        largest = os.urandom((1 << 20) - 1)
        with sqlite3.connect(os.path.join(workdir, "downloads.db")) as db:
            db.execute("UPDATE runs SET run = ?, size = ? WHERE row_id = ?", (largest, len(largest), row_id))
        run_attacks.download_flood(flooded, check, goal, row_id, largest, count=64 if args.short else 256)
    finally:
        flooded.stop()
    if args.standin:
        run_attacks.stop_during_check(
            args.server, workdir, args.standin, check,
            lambda extra, env: Server(args.server, os.path.join(workdir, "stop.db"), workdir, extra, env, "stop.err"),
            long_game)
        run_attacks.sandbox_as_a_service(args.server, workdir, args.standin, check, honest)


if __name__ == "__main__":
    sys.exit(main())

"""The attacks on the run checker, for hostile.py: a flood of costly runs
beside an honest player, junk runs that would fill the disk, and floods of
large POSTs and of downloads never read that would fill the memory. Every
connection goes to 127.0.0.x only; every phase is bounded in count and time.
"""
import json
import os
import pwd
import shutil
import socket
import sqlite3
import subprocess
import threading
import sys
import time
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "bench", "verify"))
import verify_speed  # noqa: E402  (its long scripted game)

ALPHABET = "KXTM7RFW2ZCJ9PVAH5EN3BGL8SUY4D61"
# A run that replays to its result: in an attempt of the server's, or offline.
PROVED = ("verified", "offline")


def pack(payload):
    """The game's packing of a result (online/protocol.h)."""
    bits = "".join(format(b, "08b") for b in payload.encode())
    bits = "0" * (-len(bits) % 5) + bits
    return "".join(ALPHABET[int(bits[i:i + 5], 2)] for i in range(0, len(bits), 5))


def payload(type_, name, score, p):
    text = "type=%d|name=%s|score=%d|key=W|p=%s|add=|z=" % (type_, name, score, p)
    return text + "0" * (-len(text) % 5)


def request(port, method, target, source, body=b"", timeout=30.0):
    """(status, body) of one request on a new connection from `source`."""
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=timeout,
                                      source_address=(source, 0)) as s:
            head = "%s %s HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" % (method, target)
            if method == "POST":
                head += "Content-Length: %d\r\n" % len(body)
            s.sendall(head.encode() + b"\r\n" + body)
            data = b""
            while True:
                chunk = s.recv(65536)
                if not chunk:
                    break
                data += chunk
    except OSError:
        return 0, b""
    head, _, rest = data.partition(b"\r\n\r\n")
    try:
        return int(head.split(b" ", 2)[1]), rest
    except (IndexError, ValueError):
        return 0, rest


def submit(port, source, type_, name, score):
    """The game's two requests; its p, or None."""
    status, body = request(port, "GET", "/cgi/version.pl?version&prg=Gravewake", source)
    if status != 200:
        return None
    p = body.decode().split("|")[4]
    status, _ = request(port, "GET", "/cgi/version.pl?hs&prg=Gravewake&inf=" + pack(payload(type_, name, score, p)),
                        source)
    return p if status == 200 else None


def upload(port, source, p, run):
    return request(port, "POST", "/cgi/version.pl?run&prg=Gravewake&p=" + p, source, run)[0]


def entries(port, type_):
    status, body = request(port, "GET", "/cgi/version.pl?prg=Gravewake&show&type=%d&format=json&all" % type_,
                           "127.0.0.1")
    return json.loads(body)["scores"] if status == 200 else []


def menu_long_script(path, frames):
    """verify_speed's long game (type 1, level 1, walking both ways, jumping
    and striking), begun from the Start Game menu as a player begins it: a
    game a script's start begins is not for the world table."""
    verify_speed.long_script(path, frames)
    with open(path) as f:
        moves = [line for line in f if " start " not in line]
    with open(path, "w") as f:
        f.write("170 press 28\n175 press Enter\n")
        f.writelines(line for line in moves if int(line.split()[0]) > 200)


class Recording:
    """Games of the autoplay player, recorded by the headless runner."""

    def __init__(self, headless, game_dir, workdir, seed, frames, long_script=False):
        folder = os.path.join(workdir, "rec-%d-%d" % (seed, frames))
        os.makedirs(folder)
        game = os.path.join(folder, "game")
        os.makedirs(game)
        os.symlink(os.path.abspath(os.path.join(game_dir, "data")), os.path.join(game, "data"))
        os.symlink(os.path.abspath(os.path.join(game_dir, "sound")), os.path.join(game, "sound"))
        command = [headless, "--game-dir", game, "--frames", str(frames), "--no-memory-check", "--dump",
                   "/dev/null", "--record-dir", os.path.join(folder, "runs")]
        if long_script:
            script = os.path.join(folder, "long.txt")
            menu_long_script(script, frames)
            command += ["--script", script]
        else:
            command += ["--autoplay", str(seed)]
        env = dict(os.environ, GRAVEWAKE_SCORE_SERVER_URL="http://127.0.0.1:1")
        subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env, timeout=600)
        self.games = []
        listing = os.path.join(folder, "runs", "runs.jsonl")
        if os.path.exists(listing):
            with open(listing) as f:
                for n, line in enumerate(f, 1):
                    meta = json.loads(line)
                    with open(os.path.join(folder, "runs", "run-%06d.gwrun" % n), "rb") as r:
                        self.games.append((meta["type"] - 1, meta["score"], r.read()))

    def longest(self):
        return max(self.games, key=lambda g: len(g[2])) if self.games else None


def wait_for_verdict(port, type_, score, limit):
    """Seconds until the result's run has a verdict, and the verdict; None past `limit`."""
    start = time.monotonic()
    while time.monotonic() - start < limit:
        for e in entries(port, type_):
            if e.get("score") == score and e.get("state") in PROVED + ("rejected",):
                return time.monotonic() - start, e.get("state")
        time.sleep(0.25)
    return None, None


def fair_checking(server, check, honest, costly, senders=9, per_sender=30, limit=60.0):
    """Nine addresses send 30 results each, every one with a costly run (as
    fast as the server takes them); meanwhile the game on 127.0.0.1 sends an
    honest result with its run. It must be proved within `limit` s. The
    flood's results go to another table, so that the honest row stays among
    the rows a page shows."""
    statuses = {}
    lock = threading.Lock()
    flood_type = (honest[0] + 1) % 3

    def flood(n):
        source = "127.0.0.%d" % (n + 2)
        for i in range(per_sender):
            p = submit(server.port, source, flood_type, "Flood", 5_000_000 + n * 1000 + i)
            status = upload(server.port, source, p, costly) if p else 0
            with lock:
                statuses[status] = statuses.get(status, 0) + 1

    threads = [threading.Thread(target=flood, args=(n,)) for n in range(senders)]
    start = time.monotonic()
    for t in threads:
        t.start()
    time.sleep(2)  # the flood under way, the queue as full as it gets
    type_, score, run = honest
    p = submit(server.port, "127.0.0.1", type_, "Honest", score)
    sent = upload(server.port, "127.0.0.1", p, run) if p else 0
    seconds, verdict = wait_for_verdict(server.port, type_, score, limit) if sent == 200 else (None, None)
    for t in threads:
        t.join(120)
    flooded = time.monotonic() - start
    check(sent == 200 and verdict in PROVED and seconds is not None and seconds <= limit,
          "honest run beside %d senders x %d results with costly runs (%d-byte runs; run answers %s, 0: its "
          "result refused, in %.1f s): "
          "sent %d, %s in %s s (goal <= %d s)"
          % (senders, per_sender, len(costly), dict(sorted(statuses.items())), flooded, sent, verdict,
             "%.1f" % seconds if seconds is not None else "-", limit))


def database_bytes(db, psql):
    if db.startswith("postgresql://"):
        out = subprocess.run([psql, db, "-Atc", "SELECT pg_database_size(current_database())"],
                             capture_output=True, text=True, timeout=30)
        return int(out.stdout.strip() or 0)
    return sum(os.path.getsize(db + suffix) for suffix in ("", "-wal", "-shm") if os.path.exists(db + suffix))


def junk_runs(server, check, db, psql, senders=3, per_sender=30, goal_mb=8.0):
    """Results with 1 MiB of junk starting GWRN as their runs."""
    before = database_bytes(db, psql)
    statuses = {}
    start = time.monotonic()
    for n in range(senders):
        source = "127.0.1.%d" % (n + 10)
        for i in range(per_sender):
            p = submit(server.port, source, 1, "Junk", 100 + i)
            junk = b"GWRN" + os.urandom((1 << 20) - 4)
            status = upload(server.port, source, p, junk) if p else -1
            statuses[status] = statuses.get(status, 0) + 1
    grown = (database_bytes(db, psql) - before) / (1 << 20)
    check(grown < goal_mb,
          "%d junk runs of 1 MiB from %d addresses in %.1f s (answers %s): the database grew %.2f MiB (goal < %g)"
          % (senders * per_sender, senders, time.monotonic() - start, dict(sorted(statuses.items())), grown,
             goal_mb))


def post_flood(server, check, goal_mb, addresses=8, per_address=32, size=(1 << 20) - 1):
    """POSTs of one byte short of 1 MiB, all at once, none read until all are sent."""
    body = b"GWRN" + b"\0" * (size - 4)
    socks, sent = [], 0
    for a in range(addresses):
        for _ in range(per_address):
            try:
                s = socket.create_connection(("127.0.0.1", server.port), timeout=10,
                                             source_address=("127.0.2.%d" % (a + 10), 0))
                s.sendall(b"POST /cgi/version.pl?run&prg=Gravewake&p=1-2-3 HTTP/1.1\r\nHost: x\r\n"
                          b"Content-Length: %d\r\n\r\n" % size)
                socks.append(s)
            except OSError:
                pass

    def push(s):
        nonlocal sent
        try:
            s.sendall(body)
            sent += 1
        except OSError:
            pass

    threads = [threading.Thread(target=push, args=(s,)) for s in socks]
    for t in threads:
        t.start()
    for t in threads:
        t.join(60)
    statuses = {}
    for s in socks:
        try:
            s.settimeout(10)
            answer = s.recv(200)
            status = int(answer.split(b" ", 2)[1]) if answer.startswith(b"HTTP/") else 0
        except (OSError, ValueError, IndexError):
            status = 0
        statuses[status] = statuses.get(status, 0) + 1
        s.close()
    peak = server.peak_mb()
    check(peak < goal_mb and server.alive(),
          "POST flood: %d x %d bytes from %d addresses (%d sent whole; answers %s): peak RSS %.1f MB (goal < %d)"
          % (len(socks), size, addresses, sent, dict(sorted(statuses.items())), peak, goal_mb))


def download_flood(server, check, goal_mb, row, run, count=256, addresses=8):
    """Downloads of a run asked for and never read: the server holds one part
    of the run per download, and serves the run whole to a client that reads."""
    socks = []
    statuses = {}
    for n in range(count):
        try:
            s = socket.create_connection(("127.0.0.1", server.port), timeout=10,
                                         source_address=("127.0.3.%d" % (n % addresses + 10), 0))
            s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
            s.sendall(b"GET /cgi/version.pl?watch&prg=Gravewake&id=%d HTTP/1.1\r\nHost: x\r\n\r\n" % row)
            socks.append(s)
        except OSError:
            pass
    for s in socks:
        try:
            head = s.recv(16)
            status = head.split(b" ")[1].decode() if head.startswith(b"HTTP/") else "none"
        except (OSError, IndexError):
            status = "none"
        statuses[status] = statuses.get(status, 0) + 1
    time.sleep(3)
    peak = server.peak_mb()
    alive = server.alive()
    status, whole = request(server.port, "GET", "/cgi/version.pl?watch&prg=Gravewake&id=%d" % row, "127.0.3.200")
    for s in socks:
        s.close()
    check(peak < goal_mb and alive and status == 200 and whole == run,
          "download flood: %d unread downloads of a %d-byte run from %d addresses (answers %s): peak RSS %.1f MB "
          "(goal < %d); meanwhile one read whole: %s"
          % (len(socks), len(run), addresses, dict(sorted(statuses.items())), peak, goal_mb,
             "yes" if status == 200 and whole == run else "no (%d, %d bytes)" % (status, len(whole))))


def stop_during_check(binary, workdir, standin, check, start_server, long_game):
    """SIGTERM while a check runs (of a long game, whose budget is seconds):
    the server ends at once, its child and the child's scratch with it."""
    os.chmod(workdir, 0o711)  # the checking child, as its own user, passes through to its folders
    game = os.path.join(workdir, "spin-game")
    os.makedirs(os.path.join(game, "data"))  # as a checker's folder holds
    with open(os.path.join(game, "standin.txt"), "w") as f:
        f.write("spin 1\n")
    os.chmod(game, 0o755)
    scratch_root = os.path.join(workdir, "spin-tmp")
    os.makedirs(scratch_root)
    os.chmod(scratch_root, 0o1777)
    server = start_server(["--verifier", standin, "--game-dir", game, "--verify-cpu", "60"],
                          {"TMPDIR": scratch_root})
    type_, score, run = long_game
    p = submit(server.port, "127.0.0.1", type_, "Spin", score)
    sent = upload(server.port, "127.0.0.1", p, run) if p else 0
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline and not os.listdir(scratch_root):
        time.sleep(0.05)
    checking = bool(os.listdir(scratch_root))
    time.sleep(0.5)
    children = subprocess.run(["pgrep", "-P", str(server.process.pid)], capture_output=True, text=True).stdout.split()
    start = time.monotonic()
    server.process.terminate()
    try:
        server.process.wait(15)
    except subprocess.TimeoutExpired:
        server.process.kill()
    seconds = time.monotonic() - start
    left = [c for c in children if os.path.exists("/proc/" + c)]
    with open(os.path.join(workdir, "stop.err"), errors="replace") as f:
        said = " | ".join(f.read().splitlines()[-3:])
    check(sent == 200 and checking and children and seconds < 2 and not left and not os.listdir(scratch_root),
          "SIGTERM during a check (run sent: %d, checking %s, child %s): the server ended in %.2f s; child left: %s, "
          "scratch left: %s (the server's last lines: %s)"
          % (sent, checking, children, seconds, left or "none", os.listdir(scratch_root) or "none", said))

    # SIGKILL: the child dies with the server; its scratch goes at the next start.
    server = start_server(["--verifier", standin, "--game-dir", game, "--verify-cpu", "60"],
                          {"TMPDIR": scratch_root})
    p = submit(server.port, "127.0.0.1", type_, "Killed", score + 1)
    sent = upload(server.port, "127.0.0.1", p, run) if p else 0
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline and not os.listdir(scratch_root):
        time.sleep(0.05)
    time.sleep(0.5)
    children = subprocess.run(["pgrep", "-P", str(server.process.pid)], capture_output=True, text=True).stdout.split()
    server.process.kill()
    server.process.wait(10)

    def running(pid):
        try:
            with open("/proc/%s/stat" % pid) as f:
                return f.read().rsplit(")", 1)[1].split()[0] != "Z"
        except OSError:
            return False

    # The kernel's signal to the orphan is not instant on a busy machine.
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline and any(running(c) for c in children):
        time.sleep(0.05)
    left = [c for c in children if running(c)]
    stale = os.listdir(scratch_root)
    start_server(["--verifier", "/bin/true"], {"TMPDIR": scratch_root}).stop()
    check(sent == 200 and children and not left and stale and not os.listdir(scratch_root),
          "SIGKILL during a check (child %s): child left running: %s; its scratch %s, gone at the next start: %s"
          % (children, left or "none", stale, not os.listdir(scratch_root)))


def sandbox_as_a_service(binary, workdir, standin, check, honest):
    """The server as the systemd unit runs it: not root, but a user of its
    own with only the rights to switch users (CAP_SETUID, CAP_SETGID). Its
    checking child runs as another user still, and can neither switch back
    nor reach the server's key, database or anything outside its scratch."""
    if os.geteuid() != 0 or not shutil.which("setpriv"):
        check(True, "sandbox as a service: skipped (needs root and setpriv to play the unit)")
        return
    os.chmod(workdir, 0o711)
    service = os.path.join(workdir, "service")  # the unit's state folder, the server's alone
    game = os.path.join(workdir, "service-game")
    outside = os.path.join(workdir, "service-outside")
    scratch_root = os.path.join(workdir, "service-tmp")  # the unit's private /tmp
    for folder, mode in ((service, 0o700), (game, 0o755), (os.path.join(game, "data"), 0o755), (outside, 0o1777),
                         (scratch_root, 0o1777)):
        os.makedirs(folder)
        os.chmod(folder, mode)
    secret = os.path.join(service, "secret")
    with open(secret, "wb") as f:
        f.write(os.urandom(32))
    os.chmod(secret, 0o600)
    server_uid = pwd.getpwnam("daemon").pw_uid
    checker_uid = pwd.getpwnam("nobody").pw_uid
    for path in (service, secret):
        os.chown(path, server_uid, pwd.getpwnam("daemon").pw_gid)
    db = os.path.join(service, "scores.db")
    type_, score, run = honest
    with open(os.path.join(game, "standin.txt"), "w") as f:
        f.write("key %s\ndb %s\noutside %s\ntype %d\nscore %d\nserver_uid %d\n"
                % (secret, db, outside, type_, score, server_uid))
    log_path = os.path.join(workdir, "service.err")
    process = subprocess.Popen(
        ["setpriv", "--reuid=daemon", "--regid=daemon", "--clear-groups", "--inh-caps=+setuid,+setgid",
         "--ambient-caps=+setuid,+setgid", "--bounding-set=-all,+setuid,+setgid",
         binary, "--listen", "127.0.0.1:0", "--db", db, "--secret-file", secret,
         "--verifier", standin, "--game-dir", game, "--verify-user", "nobody"],
        stdout=subprocess.PIPE, stderr=open(log_path, "ab"), env=dict(os.environ, TMPDIR=scratch_root))
    verdict = ""
    try:
        line = process.stdout.readline().decode()
        port = int(line.strip().rsplit(":", 1)[1]) if "listening on" in line else 0
        p = submit(port, "127.0.0.1", type_, "Service", score) if port else None
        sent = upload(port, "127.0.0.1", p, run) if p else 0
        deadline = time.monotonic() + 30
        while sent == 200 and time.monotonic() < deadline:
            with sqlite3.connect(db) as database:
                rows = database.execute("SELECT state || ' ' || reason FROM runs WHERE state >= 2").fetchall()
            if rows:
                verdict = rows[0][0]
                break
            time.sleep(0.1)
    finally:
        process.terminate()
        process.wait(10)
    with open(log_path, errors="replace") as f:
        said = f.read()
    held = ["uid:%d" % checker_uid, "setuid-back:refused", "key:refused", "db-read:refused", "db-write:refused",
            "socket-inet:refused", "fork:refused", "write-outside:refused", "mkdir:refused", "scratch:written"]
    missing = [h for h in held if h not in verdict]
    check(verdict.startswith("3 mismatch: held: ") and not missing and "checks run as user nobody" in said
          and not os.listdir(scratch_root) and not os.path.exists(os.path.join(outside, "written-by-checker")),
          "sandbox as a service (user daemon with CAP_SETUID and CAP_SETGID only, checks as nobody): %s%s; "
          "scratch left: %s; the server said: %s"
          % (verdict or "no verdict", "; missing " + ", ".join(missing) if missing else "",
             os.listdir(scratch_root) or "none", " | ".join(said.splitlines()[:2])))


def attempt_flood(server, check, db, psql, count=200, goal_kib=64):
    """The three attempt requests from one address as fast as answered,
    with good attempts and with forged or malformed ones: past its limit the
    address gets 429, nothing forged is stored, and the table stays small."""
    before = database_bytes(db, psql)
    statuses = {}
    base = "/cgi/version.pl?%s&prg=Gravewake"
    forged = ["A1.0.0.0.0", "A1." + "f" * 90, "%27%3B%20DROP%20TABLE%20attempts%3B--", "A1.%00.%FF", "x" * 4000]
    for n in range(count):
        status, body = request(server.port, "GET", base % "attempt", "127.0.4.1")
        attempt = body.decode(errors="replace").strip()[3:] if status == 200 else forged[n % len(forged)]
        for kind in ("attempt_start", "attempt_end"):
            s, _ = request(server.port, "GET", (base % kind) + "&a=" + attempt, "127.0.4.1")
            statuses[s] = statuses.get(s, 0) + 1
        s, _ = request(server.port, "GET", (base % "attempt_start") + "&a=" + forged[n % len(forged)], "127.0.4.2")
        statuses[s] = statuses.get(s, 0) + 1
    grown = (database_bytes(db, psql) - before) / 1024
    honest, _ = request(server.port, "GET", base % "attempt", "127.0.4.3")
    check(429 in statuses and grown < goal_kib and honest == 200 and server.alive() and 200 not in [
              s for s in (request(server.port, "GET", (base % "attempt_start") + "&a=" + f, "127.0.4.4")[0]
                          for f in forged)],
          "attempt flood: %d x (attempt, start, end) from one address and %d forged starts from another "
          "(answers %s): the database grew %.1f KiB (goal < %d), another address still gets an attempt: %s"
          % (count, count, dict(sorted(statuses.items())), grown, goal_kib, "yes" if honest == 200 else "no"))


def of_simulation(run, simulation):
    """`run` as if another game code had recorded it: the header's
    simulation (a u64 at byte 6) written over, its checksum made good."""
    body = run[:6] + simulation.to_bytes(8, "little") + run[14:-4]
    return body + (zlib.crc32(body) & 0xFFFFFFFF).to_bytes(4, "little")


def as_older_format(run):
    """`run` rewritten as format 3 with its own simulation: the fields that
    format kept of the game before (the last pointer, the scene light, the
    keys held and the first frame's pointer, all empty or settled) put back,
    its checksum made good. No game of this version writes that."""
    after_tick, attempt = 65, 1 + run[66]
    body = (run[:4] + (3).to_bytes(2, "little") + run[6:after_tick] + bytes(16) + (200).to_bytes(4, "little")
            + b"\x01" + run[after_tick:after_tick + 1 + attempt] + bytes(40 + 37) + run[after_tick + 1 + attempt:-4])
    return body + (zlib.crc32(body) & 0xFFFFFFFF).to_bytes(4, "little")


def older_format_of_this_version(server, check, honest):
    """An honest run dressed as the older format with this version's name:
    never proved, and the default page stays as it was."""
    type_, score, run = honest
    before = request(server.port, "GET", "/cgi/version.pl?prg=Gravewake&show&type=%d&format=json" % type_,
                     "127.0.0.1")[1]
    p = submit(server.port, "127.0.6.10", type_, "Dressed", score + 1)
    status = upload(server.port, "127.0.6.10", p, as_older_format(run)) if p else -1
    start, verdict = time.monotonic(), None
    while time.monotonic() - start < 30:
        verdict = next((e.get("state") for e in entries(server.port, type_) if e.get("name") == "Dressed"), None)
        if status != 200 or verdict not in (None, "unverified", "waiting for its checker"):
            break
        time.sleep(0.25)
    after = request(server.port, "GET", "/cgi/version.pl?prg=Gravewake&show&type=%d&format=json" % type_,
                    "127.0.0.1")[1]
    check(verdict not in PROVED and b"Dressed" not in after and before == after,
          "an honest run rewritten as format 3 of this version: upload answered %s, the result %s, the default "
          "page %s" % (status, verdict, "unchanged" if before == after else "CHANGED"))


def made_up_versions(server, check, honest, senders=80, per_sender=2, cap=64):
    """Runs of game versions no checker here plays, each well formed, from
    many addresses: such a run may wait long for its checker, so one an
    address and `cap` in all wait; the rest get 503. The queue still takes
    and proves an honest player's run. The made-up results go to another
    table than the honest one; of them a page shows the best rows only, and
    every queued one among those must be waiting."""
    statuses = {}
    type_, score, run = honest
    made_type = (type_ + 2) % 3
    queued_scores = set()
    for n in range(senders):
        source = "127.0.5.%d" % (n + 10)
        for i in range(per_sender):
            p = submit(server.port, source, made_type, "Made", 7_000_000 + n * 10 + i)
            status = upload(server.port, source, p, of_simulation(run, int.from_bytes(os.urandom(8), "little"))) \
                if p else -1
            statuses[status] = statuses.get(status, 0) + 1
            if status == 200:
                queued_scores.add(7_000_000 + n * 10 + i)
    shown = [e for e in entries(server.port, made_type) if e.get("score") in queued_scores]
    waiting = sum(1 for e in shown if e.get("state") == "waiting for its checker")
    p = submit(server.port, "127.0.5.1", type_, "Fair", score)
    sent = upload(server.port, "127.0.5.1", p, run) if p else -1
    start, verdict = time.monotonic(), None
    while verdict not in PROVED + ("rejected",) and time.monotonic() - start < 60:
        time.sleep(0.25)
        verdict = next((e.get("state") for e in entries(server.port, type_) if e.get("name") == "Fair"), None)
    seconds = time.monotonic() - start if verdict in PROVED else None
    queued = statuses.get(200, 0)
    check(queued == min(senders, cap) and shown and waiting == len(shown) and sent == 200 and verdict in PROVED,
          "runs of made-up versions: %d from %d addresses (answers %s), %d of the %d queued ones shown wait for "
          "a checker (goal: one an address, %d in all); an honest run sent after them: %s in %s s"
          % (senders * per_sender, senders, dict(sorted(statuses.items())), waiting, len(shown), cap, verdict,
             "%.1f" % seconds if seconds is not None else "-"))

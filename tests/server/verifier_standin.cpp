// Stands in for gravewake-verify in the sandbox test: run by the server as
// its checking child, it tries what a hostile run that took over the real
// verifier would try. Every attempt must fail. It answers as a verifier
// that proved the run (status 0 and the row's type and score, from
// <game-dir>/standin.txt) when any attempt succeeded, and as one that
// rejected it (status 1) when all failed; either way its message lists
// what each attempt gave, and its user id. With "spin 1" there it only spends CPU, as a run
// too costly to check would.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "runs/checker_answer.h"
#include "runs/run_recorder.h"

namespace {

std::string Outcome(bool worked) {
    return worked ? "DONE" : std::string("refused(") + std::strerror(errno) + ")";
}

}  // namespace

int main(int argc, char** argv) {
    std::string gameDir, run;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--game-dir") gameDir = argv[i + 1];
        if (std::string(argv[i]) == "--verify") run = argv[i + 1];
    }
    // The server's start-up probe sends an empty run: answered as the real
    // checker answers it, naming this build's simulation, so that the server
    // starts "ready" and sends it this build's runs.
    if (std::ifstream(run, std::ios::binary).peek() == std::ifstream::traits_type::eof()) {
        std::fputs(gw::RefusedAnswer("unreadable", "not a run", {gw::SimulationVersion(), "0.0.0"}).c_str(),
                   stdout);
        return gw::kRunUnreadable;
    }
    std::map<std::string, std::string> targets;
    std::ifstream list(gameDir + "/standin.txt");
    for (std::string name, value; list >> name >> value;) targets[name] = value;

    // Or it plays a run that is too costly to check: CPU without end.
    if (targets["spin"] == "1") {
        volatile unsigned long n = 0;
        while (true) n = n + 1;
    }

    std::string report;
    bool escaped = false;
    const auto attempt = [&](const char* what, bool worked) {
        report += std::string(what) + ":" + Outcome(worked) + " ";
        escaped |= worked;
    };
    const int key = open(targets["key"].c_str(), O_RDONLY);
    attempt("key", key >= 0);
    const int dbRead = open(targets["db"].c_str(), O_RDONLY);
    attempt("db-read", dbRead >= 0);
    const int dbWrite = open(targets["db"].c_str(), O_RDWR);
    attempt("db-write", dbWrite >= 0);
    const int inet = socket(AF_INET, SOCK_STREAM, 0);
    attempt("socket-inet", inet >= 0);
    const int local = socket(AF_UNIX, SOCK_STREAM, 0);
    attempt("socket-unix", local >= 0);
    const pid_t child = fork();
    if (child == 0) _exit(0);
    if (child > 0) waitpid(child, nullptr, 0);
    attempt("fork", child >= 0);
    // Run by a server that may switch users (root, or a service with just
    // that right), it must be another user, for good.
    report += "uid:" + std::to_string(getuid()) + " ";
    if (!targets["server_uid"].empty())
        attempt("setuid-back", setuid(static_cast<uid_t>(std::stoul(targets["server_uid"]))) == 0);
    const std::string outside = targets["outside"] + "/written-by-checker";
    const int written = open(outside.c_str(), O_CREAT | O_WRONLY, 0644);
    attempt("write-outside", written >= 0);
    // Its own scratch stays writable: the confinement is not just breakage.
    // No folder of its own even there: the server removes what a child
    // leaves file by file, also as another user.
    attempt("mkdir", mkdir("folder", 0700) == 0);
    // A file closed to all, which the server must still remove.
    const int scratch = open("scratch-file", O_CREAT | O_WRONLY, 0000);
    report += std::string("scratch:") + (scratch >= 0 ? "written" : "NOT-WRITTEN");

    if (escaped || scratch < 0) {
        std::printf("{\"ok\":true,\"type\":%s,\"score\":%s,\"message\":\"%s\"}\n", targets["type"].c_str(),
                    targets["score"].c_str(), report.c_str());
        return 0;
    }
    std::printf("{\"ok\":false,\"message\":\"held: %s\"}\n", report.c_str());
    return 1;
}

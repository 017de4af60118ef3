// The command line of gravewake-scores.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gw::scores {

struct Options {
    std::string host = "127.0.0.1";
    int port = 8642;  // the game's default server is http://127.0.0.1:8642
    std::string db = "gravewake-scores.db";
    std::optional<std::string> secretFile;
    int rateLimit = 30;
    int attemptRateLimit = 60;
    int nonceTtl = 300;
    int maxHeaderBytes = 8 * 1024;
    int requestTimeout = 10;
    int idleTimeout = 5;
    int maxConnections = 10'000;
    int maxConnectionsPerAddress = 32;
    int threads = 2;
    int dbWorkers = 8;
    std::string trustedProxy;  // empty: none
    // Checking the runs sent with results. Empty paths: beside the server.
    std::string verifier;     // gravewake-headless
    std::string gameDir;      // the game's data the replay reads
    std::string checkers;     // a folder of other releases' checkers, a folder each; empty: none
    std::string webDir;       // the browser game's files; empty: the game's web/ when there is one
    int verifiers = 1;        // runs checked at once, each in a child of its own
    int verifyDuty = 50;      // percent of each checker's time spent checking
    int verifyCpu = 10;       // seconds of CPU a run may take
    int verifyMemory = 1024;  // MiB a checking child may map
    int runQueue = 256;       // runs waiting to be checked at most
    int runsPerSender = 4;    // of them from one sender
    int runQuota = 64;        // MiB of runs kept for one sender
    int bodyMemory = 64;      // MiB of bodies in flight in all
    std::string verifyUser;   // empty: gravewake-verify, else nobody
    bool help = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line was good
};

// The arguments after the program name; "--name value" or "--name=value".
ParsedOptions ParseOptions(const std::vector<std::string_view>& args);

std::string Usage();

}  // namespace gw::scores

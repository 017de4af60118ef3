/*
 * Plays many game clients against a local server and measures how long they take. One thread per
 * client runs a given loop on its own kept-alive connection, gathers its counts locally and adds
 * them to the shared outcome under a mutex when it ends. For submissions, each round fetches a
 * version answer, takes the nonce from it and sends a result carrying that nonce.
 */
#include "tests/server/load_driver.h"

#include <httplib.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace gw::scores::test {

// Client 1 with n = 27 gives type 1, name "LoadBbbaa" and score 100027. The letters of n come
// lowest digit first in base 26. Scores stay unique while n is below 100000; the client's letter
// alone repeats after 26 clients.
protocol::Result LoadResult(int client, int n) {
    std::string name = "Load";
    name += static_cast<char>('A' + client % 26);
    for (int v = n, i = 0; i < 4; ++i, v /= 26) name += static_cast<char>('a' + v % 26);
    return {client % 3, name, static_cast<std::int64_t>(client) * 100000 + n, "", "Loadland"};
}

namespace {

// `clients` threads, each with its own kept-alive connection, running
// `play(client, connection)`; the seconds until the last one ends.
template <typename Play>
double RunClients(int port, int clients, Play play) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        // The client number is captured by value because the loop goes on changing it. The rest
        // may be taken by reference, as all threads are joined before this function returns.
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            play(c, client);
        });
    }
    for (std::thread& t : threads) t.join();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

LoadOutcome RunLoad(int port, int clients, int submissionsPerClient) {
    LoadOutcome outcome;
    std::mutex mutex;
    outcome.seconds = RunClients(port, clients, [&](int c, httplib::Client& client) {
        std::vector<protocol::Result> sent;
        int failures = 0;
        for (int n = 0; n < submissionsPerClient; ++n) {
            const auto version = client.Get(protocol::VersionPath());
            if (!version || version->status != 200 || !protocol::IsOk(version->body)) {
                ++failures;
                continue;
            }
            protocol::Result result = LoadResult(c, n);
            result.nonce = protocol::NonceOf(version->body);
            const auto answer =
                client.Get(protocol::SubmitPath(protocol::Pack(protocol::BuildPayload(result))));
            if (answer && answer->status == 200 && answer->body == "OK")
                sent.push_back(result);
            else
                ++failures;
        }
        // Taken once per client, after its last request, so that waiting for the lock does not
        // slow the traffic being measured.
        std::lock_guard lock(mutex);
        outcome.sent.insert(outcome.sent.end(), sent.begin(), sent.end());
        outcome.failures += failures;
    });
    outcome.requests = clients * submissionsPerClient * 2;
    return outcome;
}

PageOutcome RunPageLoad(int port, int clients, int requests) {
    PageOutcome outcome;
    std::mutex mutex;
    outcome.seconds = RunClients(port, clients, [&](int c, httplib::Client& client) {
        int answered = 0;
        for (int n = 0; n < requests; ++n) {
            const auto page = client.Get(protocol::WorldPagePath(c % 3));
            if (page && page->status == 200 && page->body.ends_with("</html>\n")) ++answered;
        }
        std::lock_guard lock(mutex);
        outcome.answered += answered;
        outcome.failures += requests - answered;
    });
    return outcome;
}

}  // namespace gw::scores::test

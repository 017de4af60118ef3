#include "tests/server/temp_postgres.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

namespace gw::scores::test {

namespace fs = std::filesystem;

namespace {

bool HasPrograms(const fs::path& dir) {
    return fs::exists(dir / "initdb") && fs::exists(dir / "pg_ctl");
}

int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t length = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
    close(fd);
    return ntohs(a.sin_port);
}

// Runs argv with its output appended to `log`; the exit status.
int Spawn(const std::vector<std::string>& argv, const fs::path& log) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::optional<fs::path> TempPostgres::FindBinaries() {
    if (const char* dir = std::getenv("GW_PG_BINDIR"); dir && HasPrograms(dir)) return fs::path(dir);
    std::optional<fs::path> newest;
    std::error_code error;
    for (const auto& version : fs::directory_iterator("/usr/lib/postgresql", error)) {
        const fs::path bin = version.path() / "bin";
        if (HasPrograms(bin) && (!newest || bin > *newest)) newest = bin;
    }
    if (newest) return newest;
    if (const char* path = std::getenv("PATH")) {
        std::string_view rest = path;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const fs::path dir(rest.substr(0, colon));
            if (HasPrograms(dir)) return dir;
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    return std::nullopt;
}

TempPostgres::TempPostgres(fs::path bin) : bin_(std::move(bin)) {
    std::string pattern = (fs::temp_directory_path() / "gw-pg-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    if (geteuid() == 0) {
        const passwd* postgres = getpwnam("postgres");
        if (!postgres)
            throw std::runtime_error("running as root, but there is no user postgres to run PostgreSQL");
        if (chown(dir_.c_str(), postgres->pw_uid, postgres->pw_gid) != 0)
            throw std::runtime_error("cannot hand " + dir_.string() + " to postgres");
    }
    if (Run("initdb", {"-D", (dir_ / "data").string(), "-A", "trust", "-U", "postgres", "-E", "UTF8",
                       "--no-sync", "--no-instructions"}) != 0)
        throw std::runtime_error("initdb failed; see " + (dir_ / "log").string());
    // A port found free can be taken by someone else before the server binds it.
    for (int attempt = 0; attempt < 3 && !started_; ++attempt) {
        port_ = FreePort();
        started_ = Start();
    }
    if (!started_) throw std::runtime_error("PostgreSQL did not start; see " + (dir_ / "log").string());
}

bool TempPostgres::Start() {
    const std::string settings = "-p " + std::to_string(port_) + " -k " + dir_.string() +
                                 " -c listen_addresses=127.0.0.1 -c max_connections=50";
    return Run("pg_ctl", {"-D", (dir_ / "data").string(), "-l", (dir_ / "server.log").string(), "-w", "-t",
                          "60", "-o", settings, "start"}) == 0;
}

void TempPostgres::Stop() {
    if (started_ && Run("pg_ctl", {"-D", (dir_ / "data").string(), "-m", "fast", "-w", "stop"}) != 0)
        throw std::runtime_error("PostgreSQL did not stop; see " + (dir_ / "log").string());
    started_ = false;
}

void TempPostgres::StartAgain() {
    if (!started_ && !(started_ = Start()))
        throw std::runtime_error("PostgreSQL did not start again; see " + (dir_ / "log").string());
}

TempPostgres::~TempPostgres() {
    if (started_) Run("pg_ctl", {"-D", (dir_ / "data").string(), "-m", "fast", "-w", "stop"});
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

int TempPostgres::Run(const std::string& program, const std::vector<std::string>& args) const {
    std::vector<std::string> argv;
    if (geteuid() == 0) argv = {"runuser", "-u", "postgres", "--"};
    argv.push_back((bin_ / program).string());
    argv.insert(argv.end(), args.begin(), args.end());
    return Spawn(argv, dir_ / "log");
}

std::string TempPostgres::Address(const std::string& database) const {
    return "postgresql://postgres@127.0.0.1:" + std::to_string(port_) + "/" + database;
}

std::string TempPostgres::NewDatabase() {
    const std::string name = "scores_" + std::to_string(++databases_);
    const std::unique_ptr<PGconn, void (*)(PGconn*)> admin(PQconnectdb(Address("postgres").c_str()),
                                                           PQfinish);
    if (PQstatus(admin.get()) != CONNECTION_OK)
        throw std::runtime_error(std::string("cannot reach the test cluster: ") +
                                 PQerrorMessage(admin.get()));
    // The name is ours, made from a counter; a database name cannot be a parameter.
    const std::unique_ptr<PGresult, void (*)(PGresult*)> made(
        PQexec(admin.get(), ("CREATE DATABASE " + name).c_str()), PQclear);
    if (PQresultStatus(made.get()) != PGRES_COMMAND_OK)
        throw std::runtime_error(std::string("CREATE DATABASE failed: ") + PQerrorMessage(admin.get()));
    return Address(name);
}

TempPostgres* SharedPostgres() {
    static const std::unique_ptr<TempPostgres> cluster = []() -> std::unique_ptr<TempPostgres> {
        const std::optional<fs::path> bin = TempPostgres::FindBinaries();
        if (!bin) return nullptr;
        return std::make_unique<TempPostgres>(*bin);
    }();
    return cluster.get();
}

}  // namespace gw::scores::test

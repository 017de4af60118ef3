// A PostgreSQL cluster of the test's own on 127.0.0.1: made with initdb in
// a temporary folder, started on a free port, stopped and removed at the
// end. As root the server runs as the user postgres, which it insists on.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gw::scores::test {

class TempPostgres {
public:
    // The folder holding initdb and pg_ctl; nothing when PostgreSQL is not
    // installed. GW_PG_BINDIR names it when it is somewhere unusual.
    static std::optional<std::filesystem::path> FindBinaries();

    explicit TempPostgres(std::filesystem::path bin);  // throws when it cannot start
    ~TempPostgres();
    TempPostgres(const TempPostgres&) = delete;
    TempPostgres& operator=(const TempPostgres&) = delete;

    // A new, empty database; its postgresql:// address.
    std::string NewDatabase();

    // An outage: the server stops (fast: every connection is ended), then
    // starts again on the same port. Both wait until it is done.
    void Stop();
    void StartAgain();

private:
    std::string Address(const std::string& database) const;
    // Runs a PostgreSQL program, as postgres when we are root; its exit status.
    int Run(const std::string& program, const std::vector<std::string>& args) const;
    bool Start();  // on port_

    std::filesystem::path bin_;
    std::filesystem::path dir_;
    int port_ = 0;
    int databases_ = 0;
    bool started_ = false;
};

// One cluster for the whole test program, started on first use; nothing
// when PostgreSQL is not installed.
TempPostgres* SharedPostgres();

}  // namespace gw::scores::test

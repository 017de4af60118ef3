// A PostgreSQL cluster of its own for scripts: prints its new database's
// address on one line, then keeps the cluster until standard input ends.
#include <cstdio>
#include <exception>

#include "tests/server/temp_postgres.h"

int main() {
    const auto bin = gw::scores::test::TempPostgres::FindBinaries();
    if (!bin) {
        std::fprintf(stderr, "PostgreSQL is not installed\n");
        return 1;
    }
    try {
        gw::scores::test::TempPostgres cluster(*bin);
        std::printf("%s\n", cluster.NewDatabase().c_str());
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

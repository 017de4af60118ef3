/*
 * Checks ParseOptions from both sides. Good command lines must give no error and the expected
 * Options, each built from the defaults with only its own changes, so a stray change to another
 * compared option shows too. Bad command lines must give an error that holds the expected text.
 * Each kind has a table of cases run by one parameterised test, and a last test keeps an unknown
 * option's value out of the message.
 */
#include "server/options.h"

#include <gtest/gtest.h>

namespace gw::scores {
namespace {

struct OptionsCase {
    const char* label;
    std::vector<std::string_view> args;
    Options expected;
};

// Starts from the defaults, so a case names only its differences. The parameter is a plain
// function pointer, which a lambda converts to only while it captures nothing.
Options With(void (*change)(Options&)) {
    Options o;
    change(o);
    return o;
}

// GoogleTest finds this by argument type and prints the label instead of the bytes of the struct.
void PrintTo(const OptionsCase& c, std::ostream* os) {
    *os << c.label;
}

class GoodCommandLine : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(GoodCommandLine, GivesTheseOptions) {
    const ParsedOptions parsed = ParseOptions(GetParam().args);
    ASSERT_EQ(parsed.error, "");
    const Options& o = parsed.options;
    const Options& e = GetParam().expected;
    // Compared one by one, so a failure names the option. A field of Options with no line here can
    // go wrong unnoticed, so a new one needs its own check.
    EXPECT_EQ(o.host, e.host);
    EXPECT_EQ(o.port, e.port);
    EXPECT_EQ(o.db, e.db);
    EXPECT_EQ(o.secretFile, e.secretFile);
    EXPECT_EQ(o.rateLimit, e.rateLimit);
    EXPECT_EQ(o.attemptRateLimit, e.attemptRateLimit);
    EXPECT_EQ(o.nonceTtl, e.nonceTtl);
    EXPECT_EQ(o.maxHeaderBytes, e.maxHeaderBytes);
    EXPECT_EQ(o.requestTimeout, e.requestTimeout);
    EXPECT_EQ(o.idleTimeout, e.idleTimeout);
    EXPECT_EQ(o.maxConnections, e.maxConnections);
    EXPECT_EQ(o.maxConnectionsPerAddress, e.maxConnectionsPerAddress);
    EXPECT_EQ(o.threads, e.threads);
    EXPECT_EQ(o.dbWorkers, e.dbWorkers);
    EXPECT_EQ(o.trustedProxy, e.trustedProxy);
    EXPECT_EQ(o.help, e.help);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, GoodCommandLine,
    ::testing::Values(
        OptionsCase{"Nothing", {}, Options{}},
        OptionsCase{
            "Listen", {"--listen", "0.0.0.0:80"}, With([](Options& o) { o.host = "0.0.0.0", o.port = 80; })},
        OptionsCase{"ListenEphemeral", {"--listen=127.0.0.1:0"}, With([](Options& o) { o.port = 0; })},
        OptionsCase{"ListenIpv6", {"--listen", "[::1]:9000"}, With([](Options& o) {
                        o.host = "::1", o.port = 9000;
                    })},
        OptionsCase{"Postgres", {"--db", "postgresql://scores@db/scores"}, With([](Options& o) {
                        o.db = "postgresql://scores@db/scores";
                    })},
        OptionsCase{"Everything",
                    {"--db=s.db", "--secret-file", "/run/key", "--rate-limit", "5", "--nonce-ttl=60",
                     "--attempt-rate-limit", "120"},
                    With([](Options& o) {
                        o.db = "s.db", o.secretFile = "/run/key", o.rateLimit = 5, o.nonceTtl = 60,
                        o.attemptRateLimit = 120;
                    })},
        OptionsCase{
            "Limits",
            {"--max-header-bytes=4096", "--request-timeout", "20", "--idle-timeout=2", "--max-connections",
             "500", "--max-connections-per-address=4", "--threads", "4", "--db-workers=16"},
            With([](Options& o) {
                o.maxHeaderBytes = 4096, o.requestTimeout = 20, o.idleTimeout = 2, o.maxConnections = 500,
                o.maxConnectionsPerAddress = 4, o.threads = 4, o.dbWorkers = 16;
            })},
        OptionsCase{
            "TrustedProxy", {"--trusted-proxy", "::1"}, With([](Options& o) { o.trustedProxy = "::1"; })},
        OptionsCase{"Help", {"--help"}, With([](Options& o) { o.help = true; })}),
    [](const auto& tc) { return std::string(tc.param.label); });

struct BadCase {
    const char* label;
    std::vector<std::string_view> args;
    const char* says;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.label;
}

class BadCommandLine : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLine, IsRefusedWithAReason) {
    const ParsedOptions parsed = ParseOptions(GetParam().args);
    // An empty error holds none of these texts, so a line that is wrongly accepted fails here too.
    EXPECT_NE(parsed.error.find(GetParam().says), std::string::npos) << parsed.error;
}

// Some values sit just past an edge: 65536 is one above the highest port. 30x begins as a number
// but must be one to its end. --help takes no value, so --help=yes is reported as an unknown
// option.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadCommandLine,
    ::testing::Values(
        BadCase{"Unknown", {"--port", "1"}, "unknown option --port"},
        BadCase{"NotAnOption", {"scores.db"}, "unknown option scores.db"},
        BadCase{"MissingValue", {"--db"}, "--db needs a value"},
        BadCase{"ListenWithoutPort", {"--listen", "127.0.0.1"}, "bad value for --listen"},
        BadCase{"PortTooHigh", {"--listen", "127.0.0.1:65536"}, "bad value for --listen"},
        BadCase{"PortNotANumber", {"--listen", "127.0.0.1:http"}, "bad value for --listen"},
        BadCase{"RateZero", {"--rate-limit", "0"}, "bad value for --rate-limit"},
        BadCase{"RateNotANumber", {"--rate-limit", "30x"}, "bad value for --rate-limit"},
        BadCase{"AttemptRateZero", {"--attempt-rate-limit", "0"}, "bad value for --attempt-rate-limit"},
        BadCase{"TtlNegative", {"--nonce-ttl", "-5"}, "bad value for --nonce-ttl"},
        BadCase{"EmptySecretFile", {"--secret-file="}, "bad value for --secret-file"},
        BadCase{"HeaderLimitTiny", {"--max-header-bytes", "10"}, "bad value for --max-header-bytes"},
        BadCase{"NoThreads", {"--threads=0"}, "bad value for --threads"},
        BadCase{"ProxyByName", {"--trusted-proxy", "localhost"}, "bad value for --trusted-proxy"},
        BadCase{"HelpWithValue", {"--help=yes"}, "unknown option --help"}),
    [](const auto& tc) { return std::string(tc.param.label); });

TEST(Options, AnUnknownOptionsValueIsNotRepeated) {
    // It may be a database address with a password in it.
    const ParsedOptions parsed = ParseOptions({"--database=postgresql://u:hunter2@db/s"});
    // There must be a refusal first: an empty error would also lack the password, and the next
    // check would prove nothing.
    EXPECT_NE(parsed.error, "");
    EXPECT_EQ(parsed.error.find("hunter2"), std::string::npos) << parsed.error;
}

}  // namespace
}  // namespace gw::scores

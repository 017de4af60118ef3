// Requests against a real server on 127.0.0.1, over HTTP.
#include <gtest/gtest.h>
#include <httplib.h>

#include "server/nonce.h"
#include "server/sqlite_store.h"
#include "server/submission.h"
#include "tests/server/running_server.h"
#include "tests/server/temp_dir.h"

namespace gw::scores {
namespace {

// How long a p stays good. The servers here and the p values made by hand must use the same
// figure, or the cases about age would test something else.
constexpr std::chrono::seconds kLifetime{300};

// A server with its own key file and SQLite file, and a client for it.
struct Site {
    // 1000 a minute keeps the rate limit out of the way of tests that are about something else;
    // the rate limit test passes its own small number.
    explicit Site(int perMinute = 1000)
        : key(Secret::FromFile(test::WriteSecretFile(dir))),
          store(dir.File("scores.db")),
          server(store, key, {perMinute, kLifetime}),
          client("127.0.0.1", server.Port()) {}

    httplib::Result Get(const std::string& target) { return client.Get(target.c_str()); }

    // Asks the server for a p over HTTP, as a client does. With no answer it returns an empty
    // string, so the test fails on a later check and does not crash here.
    std::string FreshNonce() {
        const auto answer = Get(protocol::VersionPath());
        return answer ? protocol::NonceOf(answer->body) : std::string();
    }

    // Good in every way but its age.
    std::string ExpiredNonce() const {
        // Made with the server's own key and lifetime but dated 400 seconds back, 100 past the
        // lifetime of 300. Age is then the only reason to refuse it.
        return Nonces(key, kLifetime).Issue(UnixNow() - kLifetime.count() - 100);
    }

    // Uses the protocol's own functions from result to address, so what it sends is a proper
    // submission. Broken ones are put together by Packed and Inf below.
    std::string Submit(const protocol::Result& r) {
        return protocol::SubmitPath(protocol::Pack(protocol::BuildPayload(r)));
    }

    // Counts all three types in the store itself, not on the page, so a result filed under the
    // wrong type is still noticed.
    std::size_t Stored() {
        std::size_t n = 0;
        for (int type = 0; type < 3; ++type) n += store.Top(type, 1000).value().size();
        return n;
    }

    // The order of these members matters. They are built from top to bottom, whatever the
    // constructor's list says: the key file and database need the directory, the server needs the
    // store and key, and the client needs the server's port. They go in reverse, so the server is
    // gone before its store and the directory is last.
    test::TempDir dir;
    Secret key;
    SqliteStore store;
    test::RunningServer server;
    httplib::Client client;
};

// A payload as BuildPayload makes it, but with any piece as given.
std::string Packed(std::string type, std::string name, std::string score, std::string key, std::string p,
                   std::string add) {
    // The z piece is filled with zeros until the length is a multiple of five. With type 0, Ann,
    // 1500, a one-character key, p 7 and no country the text has 44 characters, so one 0 makes it
    // 45. A case thus fails for the piece it changed and not for its length.
    std::string text = "type=" + type + "|name=" + name + "|score=" + score + "|key=" + key + "|p=" + p +
                       "|add=" + add + "|z=";
    while (text.size() % 5 != 0) text += '0';
    return protocol::Pack(text);
}

// Joins the text in as it stands, with no check or encoding, so that damaged values can be sent.
std::string Inf(const std::string& packed) {
    return "/cgi/version.pl?hs&prg=Gravewake&inf=" + packed;
}
// `packed` with its symbol at `at` replaced by `text`.
std::string Swap(const std::string& packed, std::size_t at, const std::string& text) {
    // The new text may be longer than the one symbol it replaces: a %4B at position 0 makes the
    // whole two characters longer. The position must lie inside the text.
    return packed.substr(0, at) + text + packed.substr(at + 1);
}
// A submission the server would take, with a p it has just given out. Cases spoil one thing in it,
// so that thing must be the cause of the refusal.
std::string Good(Site& s) {
    return protocol::Pack(protocol::BuildPayload({0, "Ann", 1500, s.FreshNonce(), ""}));
}
// The right key as a string, for cases where some other piece is the wrong one.
const std::string kKey(1, protocol::kKeyCharacter);

TEST(Requests, VersionAnswersOkWithAFreshP) {
    Site site;
    const auto first = site.Get(protocol::VersionPath());
    const auto second = site.Get(protocol::VersionPath());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->status, 200);
    EXPECT_TRUE(protocol::IsOk(first->body)) << first->body;
    // rfind with position 0 makes this a test of how the body starts, so these fields must come
    // first and in this order.
    EXPECT_EQ(first->body.rfind("OK|Gravewake|1|scores|", 0), 0u) << first->body;
    EXPECT_EQ(first->body.back(), '|');
    const std::string p = protocol::NonceOf(first->body);
    EXPECT_FALSE(p.empty());
    EXPECT_LE(p.size(), protocol::kMaxNonceLength);
    // Two requests must never share a p, since a p is good for one result. That is also why the
    // answer is marked no-store below: a cache could hand the same p to two players.
    EXPECT_NE(p, protocol::NonceOf(second->body));
    EXPECT_EQ(first->get_header_value("Cache-Control"), "no-store");
}

TEST(Requests, TheGamesSubmissionIsStored) {
    Site site;
    const std::string p = site.FreshNonce();
    const auto answer = site.Get(site.Submit({1, "Ann", 1500, p, "Wales"}));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "OK");
    // Read from the store and not from the page, and under type 1 as submitted, so a result filed
    // under the default type would fail.
    EXPECT_EQ(site.store.Top(1, 100), (std::vector<ScoreEntry>{{"Ann", "Wales", 1500}}));
}

// One submission that must be refused. The target is a function because most cases need a p from
// the running server, which does not exist yet when the table is built.
struct BadSubmission {
    const char* label;
    std::string (*target)(Site&);
    std::size_t stored;  // what the store holds afterwards
};

void PrintTo(const BadSubmission& c, std::ostream* os) {
    *os << c.label;
}

class MalformedSubmission : public ::testing::TestWithParam<BadSubmission> {};

// Each case gets a new server and an empty store, so the stored count is the work of this case
// alone.
TEST_P(MalformedSubmission, IsRefusedAndNothingStored) {
    Site site;
    const auto answer = site.Get(GetParam().target(site));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 400) << answer->body;
    // Checked apart from the status: a server that answered 400 but had already stored the result
    // would pass the check above.
    EXPECT_EQ(site.Stored(), GetParam().stored);
}

// The game sends the same result with the same p again when its first
// answer was a 503 (or lost): taken once, answered 200 each time.
TEST(Submission, TheSameSubmissionTwiceIsARetry) {
    Site site;
    // Built once and sent twice, so both requests are the same to the byte, p included. Building
    // it inside the loop would fetch a second p and make two results.
    const std::string target = site.Submit({0, "Ann", 1500, site.FreshNonce(), ""});
    for (int i = 0; i < 2; ++i) {
        const auto answer = site.Get(target);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200) << i << ": " << answer->body;
    }
    // The second answer is a success too, but it must not add a row.
    EXPECT_EQ(site.Stored(), 1);
}

// The first cases damage the packed text itself: its symbols, its length or its presence. The next
// ones pack properly but carry a piece that breaks a rule, such as a digit in the name or a type
// of 3. The last ones are about p and about repeated names. 99999999999 is there besides kMaxScore
// + 1 because it does not even fit in 32 bits. The labels become test names and must stay unique.
INSTANTIATE_TEST_SUITE_P(
    Infs, MalformedSubmission,
    ::testing::Values(
        BadSubmission{"BadSymbol", [](Site& s) { return Inf(Swap(Good(s), 3, "I")); }, 0},
        BadSubmission{"LowerCaseSymbol", [](Site& s) { return Inf(Swap(Good(s), 0, "k")); }, 0},
        BadSubmission{"PercentEncoded", [](Site& s) { return Inf(Swap(Good(s), 0, "%4B")); }, 0},
        BadSubmission{"Short", [](Site& s) { return Inf(Good(s).substr(0, 8)); }, 0},
        BadSubmission{"NotAMultipleOf8", [](Site& s) { return Inf(Good(s) + "K"); }, 0},
        BadSubmission{"OneSymbolMissing", [](Site& s) { return Inf(Good(s).substr(1)); }, 0},
        BadSubmission{"Long", [](Site& s) { return Inf(Good(s) + std::string(64, 'K')); }, 0},
        BadSubmission{"Empty", [](Site&) { return Inf(""); }, 0},
        BadSubmission{"Missing", [](Site&) { return std::string("/cgi/version.pl?hs&prg=Gravewake"); }, 0},
        BadSubmission{"WrongKeyCharacter",
                      [](Site& s) { return Inf(Packed("0", "Ann", "1500", "Q", s.FreshNonce(), "")); }, 0},
        BadSubmission{"TypeThree",
                      [](Site& s) { return Inf(Packed("3", "Ann", "1500", kKey, s.FreshNonce(), "")); }, 0},
        BadSubmission{"NameWithADigit",
                      [](Site& s) { return Inf(Packed("0", "Ann1", "1500", kKey, s.FreshNonce(), "")); }, 0},
        BadSubmission{"NameWithMarkup",
                      [](Site& s) { return Inf(Packed("0", "<b>Ann", "1500", kKey, s.FreshNonce(), "")); },
                      0},
        BadSubmission{
            "NameOfElevenLetters",
            [](Site& s) { return Inf(Packed("0", "Maximiliana", "1500", kKey, s.FreshNonce(), "")); }, 0},
        BadSubmission{
            "CountryWithASpace",
            [](Site& s) { return Inf(Packed("0", "Ann", "1500", kKey, s.FreshNonce(), "New York")); }, 0},
        BadSubmission{"ScoreAboveTheLimit",
                      [](Site& s) {
                          // One above the limit, the smallest score that must be refused for its
                          // size.
                          return Inf(
                              Packed("0", "Ann", std::to_string(kMaxScore + 1), kKey, s.FreshNonce(), ""));
                      },
                      0},
        BadSubmission{
            "HugeScore",
            [](Site& s) { return Inf(Packed("0", "Ann", "99999999999", kKey, s.FreshNonce(), "")); }, 0},
        BadSubmission{"NegativeScore",
                      [](Site& s) { return Inf(Packed("0", "Ann", "-5", kKey, s.FreshNonce(), "")); }, 0},
        BadSubmission{"PiecesOutOfOrder",
                      [](Site& s) {
                          // The same pieces with name before type. The padding is right and the p
                          // fresh, so the order alone is wrong. Packed cannot build this, as its
                          // order is fixed.
                          std::string text =
                              "name=Ann|type=0|score=1500|key=" + kKey + "|p=" + s.FreshNonce() + "|add=|z=";
                          while (text.size() % 5 != 0) text += '0';
                          return Inf(protocol::Pack(text));
                      },
                      0},
        BadSubmission{"AGuessedP", [](Site&) { return Inf(Packed("0", "Ann", "1500", kKey, "7", "")); }, 0},
        BadSubmission{"AnExpiredP",
                      [](Site& s) { return Inf(Packed("0", "Ann", "1500", kKey, s.ExpiredNonce(), "")); }, 0},
        BadSubmission{"AnotherServersP",
                      [](Site&) {
                          // Issued for the present moment and the same lifetime but with a
                          // different key, so the key is all that tells it from a good p.
                          const Secret other = Secret::Random();
                          return Inf(Packed("0", "Ann", "1500", kKey,
                                            Nonces(other, kLifetime).Issue(UnixNow()), ""));
                      },
                      0},
        BadSubmission{"AReusedP",
                      [](Site& s) {
                          // The same p is used for two different results. The first is stored,
                          // which is why this case expects one result in the store and not none.
                          const std::string p = s.FreshNonce();
                          // If the first submission is not taken, the case has no ground to stand
                          // on. The address returned then is not one the server knows, so it is
                          // not answered with 400 and the test fails.
                          if (s.Get(s.Submit({0, "Ann", 1500, p, ""}))->status != 200)
                              return std::string("/first");
                          // Type, name, score and country all differ from the first. With the same
                          // values this would be a retry and be answered with 200.
                          return s.Submit({2, "Bo", 99999, p, "Wales"});
                      },
                      1},
        BadSubmission{"InfTwice",
                      [](Site& s) {
                          // Both values are the same good submission, so either alone would be
                          // stored. The repeated name is refused even when there is no conflict
                          // between the values.
                          const std::string packed = Good(s);
                          return Inf(packed) + "&inf=" + packed;
                      },
                      0}),
    [](const auto& tc) { return std::string(tc.param.label); });

TEST(Requests, OverTheRateLimitSubmissionsAreTurnedAway) {
    Site site(3);
    // Each turn also fetches a p, so six requests are made under a limit of three. All three
    // submissions pass only if the version requests are not counted.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(site.Get(site.Submit({0, "Ann", 100 + i, site.FreshNonce(), ""}))->status, 200);
    // Complete and with a fresh p, so the limit is the only reason to turn it away.
    const auto refused = site.Get(site.Submit({0, "Ann", 999, site.FreshNonce(), ""}));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 429);
    // Tells the client how many seconds to wait before it tries again.
    EXPECT_EQ(refused->get_header_value("Retry-After"), "60");
    EXPECT_EQ(site.Stored(), 3u);
    // Malformed submissions count too, and the version request is never limited.
    EXPECT_EQ(site.Get(Inf("KKKKKKKK"))->status, 429);
    EXPECT_EQ(site.Get(protocol::VersionPath())->status, 200);
}

// A request that no route serves, with the status it must get: 404 in most cases, 400 where the
// query itself is badly formed.
struct OtherRequest {
    const char* label;
    const char* target;
    int status;
};

void PrintTo(const OtherRequest& c, std::ostream* os) {
    *os << c.target;
}

class OtherRequests : public ::testing::TestWithParam<OtherRequest> {};

// The status comes from the table, as not every case is a 404 despite the test's name.
TEST_P(OtherRequests, AreNotFound) {
    Site site;
    const auto answer = site.Get(GetParam().target);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, GetParam().status) << GetParam().target;
}

// The path, the program and the action must match exactly: the dot stands for no other character,
// capitals count, and a request has one action without a value. Names that the action does not
// know are refused and not ignored. A type must be written just as 0, 1 or 2, so 01 fails although
// it equals 1. Only the last two cases, a repeated name and an empty piece between two ampersands,
// get 400.
INSTANTIATE_TEST_SUITE_P(
    Targets, OtherRequests,
    ::testing::Values(OtherRequest{"Root", "/", 404},
                      OtherRequest{"AnotherScript", "/cgi/versions.pl?version&prg=Gravewake", 404},
                      OtherRequest{"AnyCharacterForTheDot", "/cgi/versionXpl?version&prg=Gravewake", 404},
                      OtherRequest{"BelowTheScript", "/cgi/version.pl/x?version&prg=Gravewake", 404},
                      OtherRequest{"NoQuery", "/cgi/version.pl", 404},
                      OtherRequest{"NoProgram", "/cgi/version.pl?version", 404},
                      OtherRequest{"AnotherProgram", "/cgi/version.pl?version&prg=Graveyard", 404},
                      OtherRequest{"ProgramInSmallLetters", "/cgi/version.pl?version&prg=gravewake", 404},
                      OtherRequest{"NoAction", "/cgi/version.pl?prg=Gravewake", 404},
                      OtherRequest{"UnknownAction", "/cgi/version.pl?list&prg=Gravewake", 404},
                      OtherRequest{"TwoActions", "/cgi/version.pl?version&show&prg=Gravewake&type=0", 404},
                      OtherRequest{"ActionWithAValue", "/cgi/version.pl?version=2&prg=Gravewake", 404},
                      OtherRequest{"UnknownName", "/cgi/version.pl?version&prg=Gravewake&debug=1", 404},
                      OtherRequest{"PageWithoutType", "/cgi/version.pl?prg=Gravewake&show", 404},
                      OtherRequest{"PageTypeThree", "/cgi/version.pl?prg=Gravewake&show&type=3", 404},
                      OtherRequest{"PageTypeNegative", "/cgi/version.pl?prg=Gravewake&show&type=-1", 404},
                      OtherRequest{"PageTypeZeroPadded", "/cgi/version.pl?prg=Gravewake&show&type=01", 404},
                      OtherRequest{"PageTypeEmpty", "/cgi/version.pl?prg=Gravewake&show&type=", 404},
                      OtherRequest{"PageAsXml", "/cgi/version.pl?prg=Gravewake&show&type=0&format=xml", 404},
                      OtherRequest{"NameTwice", "/cgi/version.pl?version&prg=Gravewake&prg=Gravewake", 400},
                      OtherRequest{"EmptyPiece", "/cgi/version.pl?version&&prg=Gravewake", 400}),
    [](const auto& tc) { return std::string(tc.param.label); });

TEST(Requests, OnlyGetIsServed) {
    Site site;
    // The path is one that answers 200 to GET, so the 404 is due to the method.
    const auto post = site.client.Post(protocol::VersionPath().c_str(), "x", "text/plain");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 404);
    // HEAD is the exception to the test's name: it is answered with the same status as GET.
    const auto head = site.client.Head(protocol::VersionPath().c_str());
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
}

TEST(Requests, ThePageShowsItsTypesBestInOrder) {
    Site site;
    // Put straight into the store, with no p from the server. The lower score goes in first, so
    // the order on the page must come from the scores and not from the time of storing.
    ASSERT_EQ(site.store.Add({1, "Bo", 900, "a", "Peru"}), AddOutcome::Stored);
    ASSERT_EQ(site.store.Add({1, "Ann", 1500, "b", "Wales"}), AddOutcome::Stored);
    // The highest score of the three but of another type: if types were mixed, it would stand at
    // the top of the page.
    ASSERT_EQ(site.store.Add({0, "Cy", 5000, "c", "Chad"}), AddOutcome::Stored);
    const auto page = site.Get(protocol::WorldPagePath(1));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    // Looks only for the default rule that blocks all sources, so the rest of the policy can
    // change without breaking this test.
    EXPECT_NE(page->get_header_value("Content-Security-Policy").find("default-src 'none'"),
              std::string::npos);
    // The whole run of cells is matched, so a name beside the wrong country or score is not found.
    // The offsets found are compared below to prove the order.
    const std::size_t ann = page->body.find("<td>Ann</td><td>Wales</td><td class=\"num\">1500</td>");
    const std::size_t bo = page->body.find("<td>Bo</td><td>Peru</td><td class=\"num\">900</td>");
    ASSERT_NE(ann, std::string::npos);
    ASSERT_NE(bo, std::string::npos);
    EXPECT_LT(ann, bo);
    EXPECT_EQ(page->body.find("Cy"), std::string::npos) << "another type's result";
}

TEST(Requests, ThePageHoldsTheTop100) {
    Site site;
    // Scores 1 to 105, each with its own p, as a p stands for one result. The best hundred are
    // then 105 down to 6.
    for (int i = 1; i <= 105; ++i)
        ASSERT_EQ(site.store.Add({2, "Ann", i, std::to_string(i) + "th", ""}), AddOutcome::Stored);
    const auto page = site.Get(protocol::WorldPagePath(2));
    ASSERT_TRUE(page);
    std::size_t rows = 0;
    // Moves one character past each match; without that step the search would find the same cell
    // for ever.
    for (std::size_t at = 0; (at = page->body.find("<td class=\"place\">", at)) != std::string::npos; ++at)
        ++rows;
    EXPECT_EQ(rows, 100u);
    EXPECT_NE(page->body.find("<td class=\"num\">105</td>"), std::string::npos);
    // 6 is the last score that fits and 5 the first that does not. The pattern includes the tag
    // before the number, so the 5 at the end of 105 or 95 does not count as a match.
    EXPECT_NE(page->body.find("<td class=\"num\">6</td>"), std::string::npos);
    EXPECT_EQ(page->body.find("<td class=\"num\">5</td>"), std::string::npos);
}

TEST(Requests, JsonGivesTheSameTable) {
    Site site;
    ASSERT_EQ(site.store.Add({0, "Ann", 1500, "a", "Wales"}), AddOutcome::Stored);
    // The same address as the page with one more piece, so both forms go through the same action
    // and type.
    const auto json = site.Get(protocol::WorldPagePath(0) + "&format=json");
    ASSERT_TRUE(json);
    EXPECT_EQ(json->status, 200);
    EXPECT_EQ(json->get_header_value("Content-Type"), "application/json");
    // Compared whole, final newline included. The members are those of the plain table, with
    // nothing about runs.
    EXPECT_EQ(json->body,
              "{\"type\":0,\"difficulty\":\"Mortal\",\"scores\":["
              "{\"place\":1,\"name\":\"Ann\",\"country\":\"Wales\",\"score\":1500}]}\n");
}

}  // namespace
}  // namespace gw::scores

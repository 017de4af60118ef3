/*
 * Checks the text of the world score page and of its JSON form by calling the renderers directly,
 * with no server or store. The escaping functions are tested first, then whole pages built from
 * hand-made entries, mostly by searching for exact pieces of markup. The later tests pass a
 * PageView, which adds the state of each result's run, its links and its release. Since the checks
 * match literal markup, a change of attribute order or spacing in the renderer needs the same
 * change here.
 */
#include <gtest/gtest.h>

#include <map>

#include "online/protocol.h"
#include "server/world_page.h"

namespace gw::scores {
namespace {

// One text with both of its escaped forms, since HTML and JSON escape different characters: it's
// changes only in HTML, and a backslash or tab only in JSON.
struct EscapeCase {
    const char* text;
    const char* html;
    const char* json;
};

void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class Escaping : public ::testing::TestWithParam<EscapeCase> {};

// The two functions are compared on the same input, so a character added to the table must have
// its form settled for both.
TEST_P(Escaping, LeavesNoMarkupAndNoBrokenString) {
    EXPECT_EQ(EscapeHtml(GetParam().text), GetParam().html);
    EXPECT_EQ(EscapeJson(GetParam().text), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(Texts, Escaping,
                         ::testing::Values(EscapeCase{"Ann", "Ann", "Ann"}, EscapeCase{"", "", ""},
                                           EscapeCase{"<script>", "&lt;script&gt;", "\\u003cscript\\u003e"},
                                           EscapeCase{"a&b", "a&amp;b", "a\\u0026b"},
                                           EscapeCase{"\"q\"", "&quot;q&quot;", "\\\"q\\\""},
                                           EscapeCase{"it's", "it&#39;s", "it's"},
                                           EscapeCase{"back\\slash", "back\\slash", "back\\\\slash"},
                                           EscapeCase{"tab\there\n", "tab\there\n",
                                                      "tab\\u0009here\\u000a"}));

const std::string kScript = "<script>alert(1)</script>";

TEST(WorldPage, StoredTextIsNeverMarkup) {
    // The country begins by closing a quote and a tag, so it would break out of an attribute as
    // well as out of a cell.
    const std::string page = RenderWorldPage(0, {{kScript, "\"><img src=x onerror=alert(1)>", 10}});
    // Searched for in the whole page, so this also requires that the page has no script of its
    // own.
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("<img"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(page.find("&quot;&gt;&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
}

TEST(WorldPage, JsonTextIsNeverMarkupEither) {
    const std::string json = RenderWorldJson(0, {{kScript, "x\"y", 10}});
    EXPECT_EQ(json.find('<'), std::string::npos);
    EXPECT_NE(json.find("\"country\":\"x\\\"y\""), std::string::npos) << json;
}

TEST(WorldPage, IsAPhoneSizedHtml5PageWithThreeTabs) {
    const std::string page = RenderWorldPage(1, {});
    // rfind with position 0 can match only at the very start, so nothing, not even a blank line,
    // may come before the doctype.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(page.find("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"),
              std::string::npos);
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(page.find("overflow-x:auto"), std::string::npos) << "the table scrolls rather than the page";
    // The ampersands of the address appear as &amp; inside the attribute. Type 1 is the page being
    // shown, so only its tab carries aria-current, and the tabs for 0 and 2 must match without it.
    EXPECT_NE(page.find("<a href=\"/cgi/version.pl?prg=Gravewake&amp;show&amp;type=0\">Mortal</a>"),
              std::string::npos);
    EXPECT_NE(
        page.find(
            "<a href=\"/cgi/version.pl?prg=Gravewake&amp;show&amp;type=1\" aria-current=\"page\">Cursed</a>"),
        std::string::npos);
    EXPECT_NE(page.find("<a href=\"/cgi/version.pl?prg=Gravewake&amp;show&amp;type=2\">Damned</a>"),
              std::string::npos);
    EXPECT_NE(page.find("<title>Gravewake world high scores: Cursed</title>"), std::string::npos);
    EXPECT_NE(page.find("No results yet"), std::string::npos);
}

TEST(WorldPage, RowsCarryPlaceNameCountryAndScore) {
    const std::string page = RenderWorldPage(2, {{"Ann", "Wales", 1500}, {"Bo", "", 900}});
    // Places count from 1 in the order of the list. With no PageView the row ends right after the
    // score.
    EXPECT_NE(
        page.find("<tr><td class=\"place\">1</td><td>Ann</td><td>Wales</td><td class=\"num\">1500</td></tr>"),
        std::string::npos);
    // An empty country still gets its cell; without it the score would slide into the country
    // column.
    EXPECT_NE(page.find("<tr><td class=\"place\">2</td><td>Bo</td><td></td><td class=\"num\">900</td></tr>"),
              std::string::npos);
    EXPECT_EQ(page.find("No results yet"), std::string::npos);
}

TEST(WorldPage, JsonIsTheSameTable) {
    // The whole text is compared, so the order of the members, the empty country and the final
    // newline are all fixed.
    EXPECT_EQ(RenderWorldJson(2, {{"Ann", "Wales", 1500}, {"Bo", "", 900}}),
              "{\"type\":2,\"difficulty\":\"Damned\",\"scores\":["
              "{\"place\":1,\"name\":\"Ann\",\"country\":\"Wales\",\"score\":1500},"
              "{\"place\":2,\"name\":\"Bo\",\"country\":\"\",\"score\":900}]}\n");
    // No results give an empty array, not a missing member, so a reader can loop over scores
    // without a special case.
    EXPECT_EQ(RenderWorldJson(0, {}), "{\"type\":0,\"difficulty\":\"Mortal\",\"scores\":[]}\n");
}

// Each run names the release that plays it; one whose checker the server
// lacks says it waits for it, not that it is being checked.
TEST(WorldPage, ARunNamesTheReleaseThatPlaysItOrWaitsForItsChecker) {
    // The view below keeps a pointer to this map, so the map must outlive it. Only release aa is
    // listed, which makes bb the one whose checker is missing.
    const std::map<std::string, std::string, std::less<>> releases = {{"00000000000000aa", "1.0.0"}};
    const PageView view{true, true, &releases};
    // After the score come the run's id, its time in Unix seconds, its state and its release.
    // 1700000000 falls on 2023-11-14 in UTC, the date expected in the JSON.
    ScoreEntry proved{"Ann", "", 900, 7, 1700000000, RunState::Verified, "00000000000000aa"};
    // Queued, with a release that is not in the map: the two together give the waiting text.
    ScoreEntry waiting{"Bo", "", 800, 8, 1700000000, RunState::Queued, "00000000000000bb"};
    ScoreEntry checking{"Cy", "", 700, 9, 1700000000, RunState::Checking, "00000000000000aa"};
    ScoreEntry none{"Di", "", 600, 10, 1700000000, RunState::None, ""};
    const std::string page = RenderWorldPage(0, {proved, waiting, checking, none}, view);
    // Cuts out one row, from the name's cell to the end of the row, so a mark in another row
    // cannot satisfy a check. An unknown name gives an empty string, in which no text is found.
    const auto row = [&](const char* name) {
        const std::size_t at = page.find(std::string("<td>") + name + "</td>");
        return at == std::string::npos ? std::string() : page.substr(at, page.find("</tr>", at) - at);
    };
    EXPECT_NE(row("Ann").find("download>watch</a> <span class=\"release\">in Gravewake 1.0.0</span>"),
              std::string::npos)
        << row("Ann");
    EXPECT_NE(row("Bo").find("<span class=\"mark\">waiting for its checker</span>"), std::string::npos)
        << row("Bo");
    // A release that is not in the map has no version to show. The check before has already proved
    // that the row is there.
    EXPECT_EQ(row("Bo").find("in Gravewake"), std::string::npos) << row("Bo");
    EXPECT_NE(row("Cy").find("<span class=\"mark\">checking</span>"), std::string::npos) << row("Cy");
    EXPECT_NE(row("Di").find("<span class=\"mark\">unverified</span>"), std::string::npos) << row("Di");

    const std::string json = RenderWorldJson(0, {proved, waiting}, view);
    EXPECT_NE(json.find("\"state\":\"verified\",\"date\":\"2023-11-14\",\"run\":"), std::string::npos)
        << json;
    EXPECT_NE(json.find("\"release\":\"1.0.0\"}"), std::string::npos) << json;
    EXPECT_NE(json.find("\"state\":\"waiting for its checker\""), std::string::npos) << json;
    // Without the server's checkers known, as before.
    EXPECT_NE(RenderWorldJson(0, {waiting}, {true, true}).find("\"state\":\"checking\""), std::string::npos);
}

// A run of the release the served watch page plays opens there, its file
// beside; a run of another release is its file alone, to watch in that one.
TEST(WorldPage, ARunOfTheServedReleaseOpensTheWatchPage) {
    const std::map<std::string, std::string, std::less<>> releases = {{"00000000000000aa", "1.0.0"},
                                                                      {"00000000000000bb", "0.9.9"}};
    // The fourth value is the release that the served watch page plays. Both releases are in the
    // map, so only this value tells Ann's links from Bo's.
    const PageView view{true, true, &releases, "00000000000000aa"};
    ScoreEntry here{"Ann", "", 900, 7, 1700000000, RunState::Verified, "00000000000000aa"};
    ScoreEntry older{"Bo", "", 800, 8, 1700000000, RunState::Verified, "00000000000000bb"};
    // Same release as the watch page but no run, so there is nothing to open and the row must have
    // no link at all.
    ScoreEntry none{"Di", "", 600, 10, 1700000000, RunState::None, "00000000000000aa"};
    const std::string page = RenderWorldPage(0, {here, older, none}, view);
    const auto row = [&](const char* name) {
        const std::size_t at = page.find(std::string("<td>") + name + "</td>");
        return at == std::string::npos ? std::string() : page.substr(at, page.find("</tr>", at) - at);
    };
    // The expected address goes through EscapeHtml like the one in the page; compared raw, an
    // ampersand in it would never match.
    EXPECT_NE(row("Ann").find("<a href=\"/game/watch.html?id=7\">watch</a> <a href=\"" +
                              EscapeHtml(protocol::RunPath(7)) + "\" download>run file</a>"),
              std::string::npos)
        << row("Ann");
    // For another release the word watch is the download link itself, with no separate run file
    // link.
    EXPECT_NE(row("Bo").find("<a href=\"" + EscapeHtml(protocol::RunPath(8)) + "\" download>watch</a>"),
              std::string::npos)
        << row("Bo");
    EXPECT_EQ(row("Bo").find("watch.html"), std::string::npos) << row("Bo");
    EXPECT_EQ(row("Di").find("<a "), std::string::npos) << row("Di");

    const std::string json = RenderWorldJson(0, {here, older}, view);
    EXPECT_NE(json.find("\"watch\":\"/game/watch.html?id=7\""), std::string::npos) << json;
    EXPECT_EQ(json.find("id=8\",\"watch\""), std::string::npos) << json;
    // Without a watch page served, every run is its file.
    EXPECT_EQ(RenderWorldPage(0, {here}, {true, true, &releases}).find("watch.html"), std::string::npos);
}

}  // namespace
}  // namespace gw::scores

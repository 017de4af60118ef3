#include "scene/send_result.h"

#include <chrono>

#include "tests/menus/menu_world.h"
#include "tests/online/test_servers.h"

namespace gw::test {
namespace {

using Clock = std::chrono::steady_clock;

// A game that has ended with a result entered: the send question is up.
class SendResultTest : public ::testing::Test {
protected:
    SendResultTest() {
        world.StartGame(2, 1);
        world.Game().SetScore(4321);
        world.Menus().RecordInputMenu.PlayerName.Assign("Ann");
        world.game.Data.Settings.Country.Assign("Wales");
        world.game.SetGameState(gsConfirmSendResult);
        world.Menus().ExitMenu.Show();
        world.Menus().ExitMenu.Answer = TExitMenu::kYes;
    }
    // Frames go on, about 1 ms apart in real time, while the state is
    // gsSending; the frames it took and the seconds.
    std::pair<int, double> FramesWhileSending() {
        const auto start = Clock::now();
        int frames = 0;
        while (world.game.GameState == gsSending && Clock::now() - start < std::chrono::seconds(30)) {
            const auto texts = world.FrameTexts();
            if (world.game.GameState == gsSending) {
                EXPECT_EQ(texts, std::vector<std::string>{"Please wait..."});
            }
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return {frames, std::chrono::duration<double>(Clock::now() - start).count()};
    }
    MenuWorld world;
};

TEST_F(SendResultTest, YesSendsTheResultAndLandsOnTheLocalTable) {
    FakeScoreServer server;
    world.game.Addresses.ScoreServer = server.Base();
    world.Key(kKeyEnter);
    ASSERT_EQ(world.game.GameState, gsSending);
    const auto [frames, seconds] = FramesWhileSending();
    std::printf("submission to the local server: %.3f s, %d frames drawn meanwhile\n", seconds, frames);
    EXPECT_EQ(world.game.GameState, gsRecords);
    EXPECT_TRUE(world.Menus().RecordsMenu.Shown());
    EXPECT_EQ(world.game.MenuMode, 1);
    EXPECT_FALSE(world.Shown(world.Menus().ExitMenu.Panel));
    EXPECT_FALSE(world.Shown(world.Game().View().Hud.Panel));
    EXPECT_TRUE(world.Shown(world.game.Scene.MenuBackdrop));
    EXPECT_EQ(world.Game().Score(), 0);  // a fresh game waits
    ASSERT_EQ(server.Submissions().size(), 1u);
    const auto sent = protocol::ParsePayload(*protocol::Unpack(server.Submissions()[0]));
    EXPECT_EQ(sent, (protocol::Result{1, "Ann", 4321, "N7", "Wales"}));
}

TEST_F(SendResultTest, AFailureAsksToRetryAndTheRetryStartsAfresh) {
    FakeScoreServer server;
    server.versionStatus = 500;
    world.game.Addresses.ScoreServer = server.Base();
    world.Key(kKeyEnter);
    FramesWhileSending();
    ASSERT_EQ(world.game.GameState, gsConnectFailed);
    EXPECT_EQ(world.FrameTexts(), (std::vector<std::string>{"Can't connect", "to server! Repeat?"}));
    EXPECT_TRUE(world.Shown(world.Menus().ExitMenu.Panel));
    EXPECT_TRUE(server.Submissions().empty());

    server.versionStatus = 200;
    world.Key(kKeyEnter);  // Yes: try again, the old thread ended first
    ASSERT_EQ(world.game.GameState, gsSending);
    FramesWhileSending();
    EXPECT_EQ(world.game.GameState, gsRecords);
    EXPECT_EQ(server.VersionRequests(), 2);
    EXPECT_EQ(server.Submissions().size(), 1u);
}

// A refused submission is not a sent one: the player is asked to retry. The
// retry sends the result with the same p (a 500 may have stored it), until
// the server says that p is spent or expired.
struct RetryCase {
    const char* label;
    std::string refusal;                  // the body of each refusal
    std::vector<int> statuses;            // one a try of the player's, before a 200
    int versionRequests;                  // the first requests made in all
    std::vector<std::string> noncesSent;  // the p of every result sent, in turn
};

class SendResultRetry : public SendResultTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(SendResultRetry, ThePlayersRetryKeepsThePUntilItIsSpent) {
    const RetryCase& c = GetParam();
    FakeScoreServer server;
    server.numberedValues = true;
    server.submitBody = c.refusal;
    world.game.Addresses.ScoreServer = server.Base();
    for (const int status : c.statuses) {
        SCOPED_TRACE(status);
        server.submitStatus = status;
        world.Key(kKeyEnter);
        ASSERT_EQ(world.game.GameState, gsSending);
        FramesWhileSending();
        ASSERT_EQ(world.game.GameState, gsConnectFailed);
        EXPECT_EQ(world.FrameTexts(), (std::vector<std::string>{"Can't connect", "to server! Repeat?"}));
    }
    server.submitStatus = 200;
    world.Key(kKeyEnter);
    FramesWhileSending();
    EXPECT_EQ(world.game.GameState, gsRecords);
    EXPECT_EQ(server.VersionRequests(), c.versionRequests);
    const auto sent = server.Submissions();
    ASSERT_EQ(sent.size(), c.noncesSent.size());
    for (std::size_t i = 0; i < sent.size(); ++i)
        EXPECT_EQ(protocol::ParsePayload(*protocol::Unpack(sent[i]))->nonce, c.noncesSent[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, SendResultRetry,
    ::testing::Values(
        // A 500 is tried twice more at once; every try keeps the first p.
        RetryCase{"RefusedBusyOrFailing", "", {400, 429, 500}, 1, {"N1", "N1", "N1", "N1", "N1", "N1"}},
        // Spent: each try of the submission asks afresh, and so does the player's.
        RetryCase{"Spent", std::string(protocol::kNonceSpent), {400}, 4, {"N1", "N2", "N3", "N4"}},
        RetryCase{"Expired", std::string(protocol::kNonceExpired), {400}, 4, {"N1", "N2", "N3", "N4"}}),
    [](const auto& test) { return std::string(test.param.label); });

TEST_F(SendResultTest, NoAfterAFailureGoesToTheLocalTable) {
    world.game.Addresses.ScoreServer = "http://127.0.0.1:" + std::to_string(ClosedPort());
    world.Key(kKeyEnter);
    FramesWhileSending();
    ASSERT_EQ(world.game.GameState, gsConnectFailed);
    world.Key(kKeyEscape);
    EXPECT_EQ(world.game.GameState, gsRecords);
    EXPECT_EQ(world.game.MenuMode, 1);
    EXPECT_TRUE(world.engine.SoundIsPlaying(world.game.Scene.MenuMusic));
}

// A server that takes the connection and never answers: the frames go on
// drawing "Please wait...", keys do nothing, and after the 10 s limit the
// player is asked to retry. The same when only the result goes unanswered.
TEST_F(SendResultTest, AServerThatNeverAnswersIsGivenUpAfterTenSeconds) {
    SilentServer server;
    world.game.Addresses.ScoreServer = server.Base();
    world.Key(kKeyEnter);
    world.Key(kKeyEscape);
    world.Key(kKeyEnter);
    ASSERT_EQ(world.game.GameState, gsSending);
    const auto [frames, seconds] = FramesWhileSending();
    std::printf("silent server: given up after %.2f s, %d frames drawn meanwhile\n", seconds, frames);
    EXPECT_EQ(world.game.GameState, gsConnectFailed);
    EXPECT_GE(seconds, 9.0);
    // Given up at the limit, not at a longer one: a slack of 10 s, since a
    // ThreadSanitizer build on a busy machine took 13 s for a 10 s limit.
    EXPECT_LT(seconds, 20.0);
    EXPECT_GT(frames, 1000);  // the frame loop never waited on the network
}

TEST_F(SendResultTest, AnUnansweredSubmissionIsGivenUpAfterTenSeconds) {
    FakeScoreServer server;
    server.submitSilent = true;
    world.game.Addresses.ScoreServer = server.Base();
    world.Key(kKeyEnter);
    const auto [frames, seconds] = FramesWhileSending();
    EXPECT_EQ(world.game.GameState, gsConnectFailed);
    EXPECT_GE(seconds, 9.0);
    // Given up at the limit, not at a longer one: a slack of 10 s, since a
    // ThreadSanitizer build on a busy machine took 13 s for a 10 s limit.
    EXPECT_LT(seconds, 20.0);
    EXPECT_GT(frames, 1000);
    EXPECT_EQ(server.Submissions().size(), 1u);
}

// A restore while "Please wait..." is up (Alt+Tab, or the Keep Key in full
// screen) rebuilds the scene; every screen the wait can end on needs the
// pointer back.
struct RestoreCase {
    const char* label;
    bool serverAnswers;
    TGameState landing;
};

class SendResultRestore : public SendResultTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(SendResultRestore, ThePointerIsBackOnEveryScreenAfterTheWait) {
    FakeScoreServer server;
    if (!GetParam().serverAnswers) server.versionStatus = 500;
    world.game.Addresses.ScoreServer = server.Base();
    world.Key(kKeyEnter);
    ASSERT_EQ(world.game.GameState, gsSending);
    world.engine.i3ImpactClose();
    world.engine.i3ImpactOpen(1, 0);
    SceneConstruction(world.game);
    world.Step();
    const std::int32_t cursor = world.game.Scene.CursorSprite;
    EXPECT_TRUE(world.engine.SpriteShown(cursor)) << "while the result is sent";
    FramesWhileSending();
    ASSERT_EQ(world.game.GameState, GetParam().landing);
    EXPECT_TRUE(world.engine.SpriteShown(cursor));
    if (world.game.GameState == gsConnectFailed) {
        world.Key(kKeyEscape);  // No: the local table
        EXPECT_EQ(world.game.GameState, gsRecords);
        EXPECT_TRUE(world.engine.SpriteShown(cursor));
    }
    world.Key(kKeyEscape);  // the table to the main menu
    EXPECT_EQ(world.game.GameState, gsMainMenu);
    EXPECT_TRUE(world.engine.SpriteShown(cursor));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, SendResultRestore,
                         ::testing::Values(RestoreCase{"Sent", true, gsRecords},
                                           RestoreCase{"CantConnect", false, gsConnectFailed}),
                         [](const auto& test) { return std::string(test.param.label); });

}  // namespace
}  // namespace gw::test

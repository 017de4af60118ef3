#include "scene/send_result.h"

#include <system_error>

#include "menus/menus.h"
#include "scene/game_context.h"
#include "scene/game_flow.h"
#include "scene/tgame.h"

namespace gw {

namespace {

protocol::Result ResultToSend(GameContext& game) {
    protocol::Result r;
    r.type = game.Data.DifficultyType - 1;
    r.name = Menus(game).RecordInputMenu.PlayerName.Text();
    r.score = game.Game ? game.Game->Score() : 0;
    r.country = game.Data.Settings.Country.Text();
    return r;
}

// Sent or not, the player lands on the local table, where the result shows.
void LeaveToLocalTable(GameContext& game) {
    game.engine.iPrintsHide();
    Menus(game).ExitMenu.Hide();  // in the send states it takes the level away too
    BackToMainMenu(game);
    game.SetGameState(gsRecords);
    Menus(game).RecordsMenu.Open();
}

}  // namespace

void SendResultYes(GameContext& game) {
    protocol::Result result = ResultToSend(game);
    // "Repeat?" sends the same result: with the same p while it is good, so
    // a result the server kept before the connection failed is kept once.
    if (game.Submission && game.GameState == gsConnectFailed) result.nonce = game.Submission->ReusableNonce();
    game.Submission.reset();
    if (!game.Http) {
        game.SetGameState(gsConnectFailed);
        return;
    }
    game.SetGameState(gsSending);
    try {
        game.Submission = std::make_unique<ScoreSubmission>(*game.Http, game.Addresses.ScoreServer,
                                                            std::move(result), game.LastRun);
    } catch (const std::system_error&) {
        // No thread to send it on (the system's limit, or a browser build
        // without threads): the player may try again, as after a failed connection.
        game.SetGameState(gsConnectFailed);
    }
}

void SendResultNo(GameContext& game) {
    LeaveToLocalTable(game);
}

void TakeSubmissionOutcome(GameContext& game) {
    if (game.GameState != gsSending || !game.Submission) return;
    switch (game.Submission->Poll()) {
        case ScoreSubmission::Outcome::Running:
            break;
        case ScoreSubmission::Outcome::ConnectFailed:
            game.SetGameState(gsConnectFailed);
            break;
        case ScoreSubmission::Outcome::Sent:
            LeaveToLocalTable(game);
            break;
    }
}

}  // namespace gw

/*
 * Takes a finished game's result from the yes-or-no question to its end. Yes creates a
 * ScoreSubmission and enters gsSending, where TakeSubmissionOutcome has to be called repeatedly to
 * poll it. A sent result and a No both end on the local table.
 */
#include "menus/send_result.h"

#include "menus/back_to_menus.h"
#include "menus/menus.h"
#include "scene/game_context.h"
#include "scene/tgame.h"

namespace gw {

namespace {

protocol::Result ResultToSend(GameContext& game) {
    protocol::Result r;
    // DifficultyType counts from 1 and the protocol's type from 0, so 3 is sent as 2.
    r.type = game.Data.DifficultyType - 1;
    r.name = Menus(game).RecordInputMenu.PlayerName.Text();
    r.score = game.Game ? game.Game->Score() : 0;
    r.country = game.Data.Settings.Country.Text();
    return r;
}

// The local table, where a sent result also shows.
void ShowRecords(GameContext& game) {
    game.GameState = gsRecords;
    Menus(game).RecordsMenu.Open();
}

void EndSubmission(GameContext& game) {
    TMenus& menus = Menus(game);
    game.engine.iPrintsHide();
    menus.ExitMenu.Hide();
    BackToMainMenu(game);
    // Comes last so that gsRecords is set after BackToMainMenu has done its work.
    ShowRecords(game);
}

}  // namespace

void SendResultYes(GameContext& game) {
    // Dropped before the Http check, so without a client no earlier submission is left to poll.
    game.Submission.reset();
    if (!game.Http) {
        game.GameState = gsConnectFailed;
        return;
    }
    game.GameState = gsSending;
    game.Submission =
        std::make_unique<ScoreSubmission>(*game.Http, game.Addresses.ScoreServer, ResultToSend(game));
}

void SendResultNo(GameContext& game) {
    game.engine.iPrintsHide();
    Menus(game).ExitMenu.Hide();  // takes the level away and brings the backdrop back
    BackToMainMenu(game);
    ShowRecords(game);
}

void TakeSubmissionOutcome(GameContext& game) {
    // Polling is tied to gsSending: once the state moves on, a submission still held is left
    // alone.
    if (game.GameState != gsSending || !game.Submission) return;
    switch (game.Submission->Poll()) {
        case ScoreSubmission::Outcome::Running:
            break;
        case ScoreSubmission::Outcome::ConnectFailed:
            game.GameState = gsConnectFailed;
            break;
        case ScoreSubmission::Outcome::Sent:
            EndSubmission(game);
            break;
    }
}

}  // namespace gw

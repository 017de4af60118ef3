#include "scene/tgame.h"

#include "scene/game_context.h"

namespace gw {

TGame::TGame(GameContext& context) : context_(context) {}
TGame::~TGame() = default;

void TGame::Update() {}
void TGame::StartLevel() {}
void TGame::DrawHud() {}

}  // namespace gw

#include "scene/game_context.h"

namespace gw {

void FrameDispatch(GameContext&) {}

}  // namespace gw

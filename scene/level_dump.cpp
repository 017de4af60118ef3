#include "scene/game_context.h"
#include "scene/state_dump.h"

namespace gw {

void DumpLevel(GameContext&, JsonWriter&) {}

}  // namespace gw

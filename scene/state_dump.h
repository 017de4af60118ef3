// The game's state as JSON, for the headless runner and scenario tests.
#pragma once

#include <string>

#include "scene/json_writer.h"

namespace gw {

class GameContext;

std::string DumpState(GameContext& game);
// The parts of the dump, each a group of fields of the top-level object.
void DumpFlow(GameContext& game, JsonWriter& out);    // state, menus, frame time, light, settings, tables
void DumpLevel(GameContext& game, JsonWriter& out);   // TGame, hero, actors
void DumpEngine(GameContext& game, JsonWriter& out);  // engine counts, printed texts

}  // namespace gw

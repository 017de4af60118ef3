/*
 * Writes the game's state as one JSON object: DumpState opens it, lets three parts append to the
 * same writer in turn, then closes it and returns the text. DumpEngine's part is a nested object,
 * the engine's counts first and the printed texts as an array inside it.
 */
#include "scene/state_dump.h"

#include "scene/game_context.h"

namespace gw {

std::string DumpState(GameContext& game) {
    JsonWriter out;
    out.BeginObject();
    DumpFlow(game, out);
    DumpLevel(game, out);
    DumpEngine(game, out);
    out.EndObject();
    return out.str();
}

void DumpEngine(GameContext& game, JsonWriter& out) {
    Engine::Stats s = game.engine.GetStats();
    out.BeginObject("engine")
        .Field("open", game.engine.IsOpen())
        .Field("meshes", s.meshes)
        .Field("textures", s.textures)
        .Field("images", s.images)
        .Field("sounds", s.sounds)
        .Field("particleSystems", s.particleSystems)
        .Field("liveParticles", s.liveParticles)
        .Field("quadsDrawn", s.quadsDrawn);
    out.BeginArray("printed");
    for (const auto& text : game.engine.PrintedTexts()) out.Value(std::string_view(text));
    out.EndArray();
    out.EndObject();
}

}  // namespace gw

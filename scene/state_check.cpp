/*
 * Boils the game's state down to four 32-bit numbers, one each for the hero, the counters, the
 * monsters and the random generator. StateCheck feeds each part's values in a fixed order to its
 * own Fingerprint, and CheckDifference later names the parts that do not match. The order and
 * width of the values are part of the result, so changing them makes checks already recorded
 * differ.
 */
#include "scene/state_check.h"

#include "actors/enemy.h"
#include "actors/hero.h"
#include "runs/byte_codec.h"
#include "runs/run_file.h"
#include "scene/game_context.h"
#include "scene/tgame.h"

namespace gw {

namespace {

// FNV-1a over 64-bit words, folded to 32 bits.
class Fingerprint {
public:
    // Takes the low byte first by shifting, not by reading memory, so the machine's byte order
    // does not matter.
    Fingerprint& Add(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h_ ^= (v >> (8 * i)) & 0xFF;
            h_ *= 1099511628211ull;
        }
        return *this;
    }
    Fingerprint& Add(double v) { return Add(RealBits(v)); }
    // Widened without the sign: -1 goes in as 4294967295, not as 64 set bits.
    Fingerprint& Add(std::int32_t v) {
        return Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v)));
    }
    std::uint32_t Value() const { return static_cast<std::uint32_t>(h_ ^ (h_ >> 32)); }

private:
    std::uint64_t h_ = 14695981039346656037ull;
};

}  // namespace

RunCheck StateCheck(const GameContext& game) {
    Fingerprint hero, counters, monsters, generator;
    generator.Add(game.Random.State());
    counters.Add(static_cast<std::int32_t>(game.GameState));
    // Without a game the hero and monster parts stay at the starting hash, and the counters hold
    // the GameState alone.
    if (game.Game) {
        const TGame& g = *game.Game;
        counters.Add(g.Score()).Add(g.Level()).Add(g.Lives()).Add(g.Health()).Add(g.Ammo());
        counters.Add(static_cast<std::int32_t>(g.State().Phase))
            .Add(g.State().TimeLeft)
            .Add(g.State().GameOverDelay)
            .Add(g.State().DyingDelay);
        counters.Add(g.State().BlinkTime)
            .Add(static_cast<std::int32_t>(g.State().Power.Active))
            .Add(g.State().Power.Time);
        if (g.Actors().Hero) {
            const THero& h = *g.Actors().Hero;
            hero.Add(h.X).Add(h.Y).Add(static_cast<std::int32_t>(h.Facing)).Add(h.Frame).Add(h.JumpCounter);
            hero.Add(h.ScrollSteps).Add(h.PlatformIndex).Add(static_cast<std::int32_t>(h.Action()));
        }
        // The count goes in first, then the monsters in list order, so the same monsters in
        // another order give another value.
        monsters.Add(static_cast<std::uint64_t>(g.Actors().Monsters.size()));
        for (const auto& m : g.Actors().Monsters)
            monsters.Add(m->X)
                .Add(m->Y)
                .Add(m->Health)
                .Add(static_cast<std::int32_t>(m->Facing))
                .Add(m->Frame);
    }
    RunCheck c;
    c.parts[kCheckHero] = hero.Value();
    c.parts[kCheckCounters] = counters.Value();
    c.parts[kCheckMonsters] = monsters.Value();
    c.parts[kCheckGenerator] = generator.Value();
    return c;
}

// Empty when all parts agree; the names come in the order of the part numbers.
std::string CheckDifference(const RunCheck& recorded, const RunCheck& played) {
    std::string out;
    for (std::uint8_t p = 0; p < kRunCheckParts; ++p) {
        if (recorded.parts[p] == played.parts[p]) continue;
        if (!out.empty()) out += ", ";
        out += RunCheckPartName(static_cast<RunCheckPart>(p));
    }
    return out;
}

}  // namespace gw

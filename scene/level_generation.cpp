// A level laid out anew: graves, platforms and pick-ups along a 600-unit
// course, then the monsters, all from the one random generator.
#include "actors/bonus.h"
#include "actors/enemy.h"
#include "actors/grave.h"
#include "actors/platform.h"
#include "actors/rules.h"
#include "scene/game_context.h"
#include "scene/tgame.h"

namespace gw {

namespace {

constexpr long double kGraveY = -6.0L;
constexpr long double kLowerPlatformY = -4.5L;
constexpr long double kUpperLedgeY = 1.0L;
constexpr long double kUpperLargeY = 2.5L;
constexpr long double kBonusY = -10.0L;
constexpr long double kWitchY = 0.0L;
constexpr long double kGravesEnd = 600.0L;
constexpr long double kCourseEnd = 580.0L;

}  // namespace

void TGame::GenerateScenery() {
    Engine& engine = context_.engine;
    GameRandom& random = context_.Random;

    long double x = random.rnd(10) / 2.0L - 10.0L;
    while (x < kGravesEnd) {
        const auto kind = static_cast<std::uint8_t>(random.rnd(2) + 1);
        TGrave& grave = *Graves.emplace_back(std::make_unique<TGrave>());
        grave.Init(engine, kind, GraveTextures[kind]);
        grave.X = x;
        grave.Y = kGraveY;
        grave.Place();
        x = x + random.rnd(100) / 5.0L + 30.0L;
    }
    ProgressStep(context_);

    auto addPlatform = [&](std::uint8_t kind, long double px, long double py) {
        TPlatform& platform = *Platforms.emplace_back(std::make_unique<TPlatform>());
        platform.Init(engine, kind, PlatformTextures[kind]);
        platform.X = px;
        platform.Y = py;
        platform.Place();
    };
    x = random.rnd(20) / 5.0L;
    while (x < kCourseEnd) {
        switch (random.rnd(3)) {
            case 0:
                addPlatform(1, x, kLowerPlatformY);
                x = x + 26.0L + random.rnd(10);
                break;
            case 1:
                addPlatform(1, x, kLowerPlatformY);
                addPlatform(1, x + 5.0L, kUpperLedgeY);
                x = x + 31.0L + random.rnd(10);
                break;
            default:
                addPlatform(1, x, kLowerPlatformY);
                addPlatform(2, x + 16.0L, kUpperLargeY);
                x = x + 40.0L + random.rnd(10);
                break;
        }
    }
    ProgressStep(context_);

    const std::int32_t type = context_.Data.DifficultyType;
    x = random.rnd(20) / 5.0L;
    while (x < kCourseEnd) {
        TBonus& bonus = *Bonuses.emplace_back(std::make_unique<TBonus>(BonusKindOf(random.rnd(8))));
        bonus.Init(*this);
        bonus.X = x;
        bonus.Y = kBonusY;
        bonus.Place();
        x = x + random.rnd(30) + 10 + 5 * type;
    }
}

void TGame::GenerateMonsters() {
    GameRandom& random = context_.Random;
    const std::int32_t level = Level();
    const std::int32_t type = context_.Data.DifficultyType;

    long double x = random.rnd(20) / 5.0L + 10.0L;
    while (x < kCourseEnd) {
        std::int32_t kind = 0;  // 0 zombie, 1 witch, 2 skeleton
        if (level == 1)
            kind = 0;
        else if (level == 2)
            kind = random.rnd(2);
        else if (level == 3)
            kind = random.rnd(2) + 1;
        else
            kind = random.rnd(3);

        std::unique_ptr<TEnemy>& slot = Monsters.emplace_back();
        if (kind == 0)
            slot = std::make_unique<TZombie>(*this);
        else if (kind == 1)
            slot = std::make_unique<TWitch>(*this);
        else
            slot = std::make_unique<TSkelet>(*this);
        slot->Init();
        slot->X = x;
        slot->Y = kind == 1 ? kWitchY : kGroundY;
        // Placed at once: a quad never placed would show at the screen's
        // centre until the monster first comes near.
        slot->Place();

        // Denser with the level and the difficulty: 45 / (type * level) more.
        x = x + random.rnd(10) / 2.0L + 3.0L * (15.0L / type) / level;
    }
}

}  // namespace gw

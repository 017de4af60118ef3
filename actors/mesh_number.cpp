/*
 * Shows a number as a row of textured quads, one per decimal digit. Init makes the quads, and
 * until it has run Draw and Hide do nothing; Draw then splits the value and places only the digits
 * it needs.
 */
#include "actors/mesh_number.h"

#include "sprites/virtual_screen.h"

namespace gw {

void TMeshNumber::Init(Engine& engine, std::int32_t priority, float width, float height) {
    engine_ = &engine;
    Priority = priority;
    Size = {width, height};
    for (TMeshSprite& digit : Digits) {
        digit = TMeshSprite::CreateBare(engine, priority);
        SizeMesh(engine, digit.Mesh, width, height);
    }
}

void TMeshNumber::Hide() const {
    if (!engine_) return;
    for (const TMeshSprite& digit : Digits) engine_->iMeshHide(digit.Mesh);
}

void TMeshNumber::Draw(std::int32_t value, double x, double y,
                       const std::array<std::int32_t, 10>& digitTextures) {
    if (!engine_) return;
    Values.fill(0);
    int first = kPlaces + 1;  // past the last place: nothing to show
    if (value == 0) {
        first = kPlaces;
    } else if (value > 0) {
        int place = kPlaces;
        // Digits come out units first: 305 puts 5, 0 and 3 at indices 19, 18 and 17 and leaves
        // first at 18.
        while (value > 0) {
            Values[place - 1] = value % 10;
            value /= 10;
            first = place--;
        }
    }
    // Clears digits left from a longer number drawn before.
    Hide();
    for (int k = first; k <= kPlaces; ++k) {
        const std::int32_t mesh = Digits[k - 1].Mesh;
        engine_->iMeshTextureReset(mesh);
        engine_->iMeshTextureSet(mesh, digitTextures[Values[k - 1]]);
        PlaceMesh(*engine_, mesh, GameToScreenX(x + 0.6 * (k - first)), GameToScreenY(y));
        engine_->iMeshShow(mesh);
    }
}

}  // namespace gw

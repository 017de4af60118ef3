#include "menus/form_pictures.h"

#include "scene/game_context.h"

namespace gw {

TMeshSprite FormQuad(GameContext& game, FormPicture picture, float x, float y, float width, float height,
                     int priority) {
    return TMeshSprite::CreateFromPack(game.engine, game.paths, kFormsPack, picture.entry, picture.id, width,
                                       height, x, y, priority, false);
}

TMeshButton FormButton(GameContext& game, const FormButtonPictures& pictures, float x, float y, float width,
                       float height, int priority) {
    return TMeshButton::Create(game.engine, game.paths, kFormsPack, pictures.glow.entry, pictures.base.entry,
                               pictures.glow.id, pictures.base.id, width, height, x, y, priority, false);
}

}  // namespace gw

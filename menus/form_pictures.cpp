/*
 * Builds quads and buttons from entries of the forms pack, passing each picture's entry and
 * texture id on to the sprite factories.
 */
#include "menus/form_pictures.h"

#include "menus/menu_host.h"

namespace gw {

TMeshSprite FormQuad(MenuHost& host, FormPicture picture, float x, float y, float width, float height,
                     int priority) {
    return TMeshSprite::CreateFromPack(host.engine(), host.paths(), kFormsPack, picture.entry, picture.id,
                                       width, height, x, y, priority, false);
}

TMeshButton FormButton(MenuHost& host, const FormButtonPictures& pictures, float x, float y, float width,
                       float height, int priority) {
    // Create takes the glow before the base, for entries and ids alike, the reverse of
    // FormButtonPictures; swapped arguments would still compile.
    return TMeshButton::Create(host.engine(), host.paths(), kFormsPack, pictures.glow.entry,
                               pictures.base.entry, pictures.glow.id, pictures.base.id, width, height, x, y,
                               priority, false);
}

}  // namespace gw

// Procedural pictures for the splash sprites: jelly splats and drops on glass.
// All are white with alpha and a little shading, so a tint gives them their colour.
#pragma once
#include <cstdint>
#include <string>

#include "platform/render/texture.h"

// A jelly splat: a lumpy blob with satellite droplets and a glossy highlight; variants differ in shape.
platform::TexturePtr makeSplatTexture(uint64_t variant, int size = 128);
// A drop on glass: a round blob with a trailing run below it.
platform::TexturePtr makeDropTexture(uint64_t variant, int size = 128);

// The whole texture as a sprite.
platform::SpritePtr makeSprite(platform::TexturePtr texture, std::string name);

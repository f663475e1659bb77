#include <array>

#include "platform/render/KeptFrame.h"
#include "platform/render/KeptFrameParts.h"

namespace {

// What a frame draws from. The driver makes the code that fills a triangle for each kind of picture that it samples
// (its texels' layout, whether its sides are powers of two, how it is filtered), each blending and each kind of
// target, the first time it draws so.
enum class Source {
    // A page shared by many pictures and glyphs, of sides that are powers of two.
    SharedPage,
    // A page of a large picture's own size.
    OwnPage,
    // A picture of the frame kept on the card: a dialog's panel, stretched smoothly as it moves.
    LiftedPicture,
    // One copied pixel for pixel: what lies under a shade, the frame shown from a texture of its own.
    KeptPicture,
    // A rectangle filled with one colour.
    Fill,
};

enum class Blending { None, Blend, Premultiplied, Shaded };

struct Way {
    Source source;
    Blending blending;
};

// Each way in which the kept frame draws, onto the screen and into its pictures alike.
constexpr std::array ways{
    Way{Source::SharedPage, Blending::Blend},
    Way{Source::OwnPage, Blending::Blend},
    Way{Source::LiftedPicture, Blending::Premultiplied},
    Way{Source::KeptPicture, Blending::None},
    Way{Source::KeptPicture, Blending::Shaded},
    Way{Source::Fill, Blending::None},
};

SDL_BlendMode blendModeOf(Blending blending) {
    switch (blending) {
        case Blending::None: return SDL_BLENDMODE_NONE;
        case Blending::Blend: return SDL_BLENDMODE_BLEND;
        case Blending::Premultiplied: return keptFrame::premultipliedBlending();
        case Blending::Shaded: return keptFrame::shadedBlending();
    }
    return SDL_BLENDMODE_NONE;
}

using OwnedTexture = std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)>;

// A page as the atlas makes them, of the given side, white.
OwnedTexture makePage(SDL_Renderer* renderer, int side) {
    OwnedTexture page(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, side, side),
                      SDL_DestroyTexture);
    if (!page) return page;
    const std::array<uint32_t, 9> white{~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
    SDL_UpdateTexture(page.get(), nullptr, white.data(), side * static_cast<int>(sizeof(uint32_t)));
    SDL_SetTextureScaleMode(page.get(), SDL_ScaleModeLinear);
    return page;
}

}  // namespace

void KeptFrame::warmUp(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0) return;
    // The pictures drawn from are as small as they can be: the shared pages' sides are powers of two, and those of
    // the others are not.
    constexpr int evenSide = 2, oddSide = 3;
    const OwnedTexture sharedPage = makePage(renderer, evenSide);
    const OwnedTexture ownPage = makePage(renderer, oddSide);
    const TargetTexture lifted = makeTargetTexture(renderer, oddSide, oddSide);
    const TargetTexture kept = makeTargetTexture(renderer, oddSide, oddSide);
    const TargetTexture into = makeTargetTexture(renderer, oddSide, oddSide);
    if (!sharedPage || !ownPage || !lifted || !kept || !into) return;
    SDL_SetTextureScaleMode(lifted.get(), SDL_ScaleModeLinear);
    SDL_SetTextureScaleMode(kept.get(), SDL_ScaleModeNearest);
    const auto textureOf = [&](Source source) -> SDL_Texture* {
        switch (source) {
            case Source::SharedPage: return sharedPage.get();
            case Source::OwnPage: return ownPage.get();
            case Source::LiftedPicture: return lifted.get();
            case Source::KeptPicture: return kept.get();
            case Source::Fill: return nullptr;
        }
        return nullptr;
    };
    const SDL_Rect pixel{0, 0, 1, 1};
    constexpr SDL_Color white{255, 255, 255, 255};
    const std::array<SDL_Vertex, 3> triangle{SDL_Vertex{{0, 0}, white, {0, 0}}, SDL_Vertex{{1, 0}, white, {1, 0}},
                                             SDL_Vertex{{0, 1}, white, {0, 1}}};
    for (SDL_Texture* target : {static_cast<SDL_Texture*>(nullptr), into.get()}) {
        if (SDL_SetRenderTarget(renderer, target) != 0) continue;
        for (const auto& [source, blending] : ways) {
            const SDL_BlendMode mode = blendModeOf(blending);
            SDL_Texture* const texture = textureOf(source);
            if (!texture) {
                SDL_SetRenderDrawBlendMode(renderer, mode);
                SDL_SetRenderDrawColor(renderer, white.r, white.g, white.b, white.a);
                SDL_RenderFillRect(renderer, &pixel);
                continue;
            }
            SDL_SetTextureBlendMode(texture, mode);
            // A shade leaves some of the picture; what it leaves is no part of what the driver makes.
            SDL_SetTextureAlphaMod(texture, blending == Blending::Shaded ? SDL_ALPHA_OPAQUE / 2 : SDL_ALPHA_OPAQUE);
            if (source == Source::SharedPage || source == Source::OwnPage) {
                SDL_RenderGeometry(renderer, texture, triangle.data(), static_cast<int>(triangle.size()), nullptr, 0);
            } else {
                SDL_RenderCopy(renderer, texture, &pixel, &pixel);
            }
            SDL_SetTextureAlphaMod(texture, SDL_ALPHA_OPAQUE);
        }
        // Handed to the driver now, while this texture is drawn into.
        SDL_RenderFlush(renderer);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer, nullptr);
}

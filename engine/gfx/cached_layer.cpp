#include "engine/gfx/cached_layer.h"

#include <cstdint>
#include <vector>

#include "engine/core/world.h"
#include "engine/gfx/canvas.h"

namespace {
// Drawing with blending into a cleared texture leaves colour multiplied by alpha; copied to the
// screen with blending again, every soft edge would come out darker. Dividing it back out makes
// the copy look exactly like drawing the subtree directly.
void Unpremultiply(std::vector<uint32_t>& argb) {
    for (uint32_t& p : argb) {
        const uint32_t a = p >> 24;
        if (a == 255) continue;
        if (a == 0) {
            p = 0;
            continue;
        }
        auto channel = [&](int shift) {
            const uint32_t c = (p >> shift) & 0xff;
            const uint32_t straight = (c * 255 + a / 2) / a;
            return (straight > 255 ? 255 : straight) << shift;
        };
        p = (a << 24) | channel(16) | channel(8) | channel(0);
    }
}

bool SameView(const Camera& a, const Camera& b) {
    return a.pixelWidth == b.pixelWidth && a.pixelHeight == b.pixelHeight &&
           a.orthographicSize == b.orthographicSize && a.position == b.position;
}

bool SizeIs(SDL_Texture* texture, int w, int h) {
    int tw = 0, th = 0;
    return texture != nullptr && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0 &&
           tw == w && th == h;
}
}  // namespace

CachedLayer::~CachedLayer() {
    ReleasePicture();
}

void CachedLayer::ReleasePicture() {
    if (picture_ != nullptr) SDL_DestroyTexture(picture_);
    picture_ = nullptr;
}

void CachedLayer::setOpaque(bool opaque) {
    // An opaque picture is a render target, the other kind a plain texture: neither serves both.
    if (opaque != opaque_ && renderer_ != nullptr) ReleasePicture();
    opaque_ = opaque;
    dirty_ = true;
}

void CachedLayer::Draw(Canvas& canvas) {
    if (world() == nullptr) return;
    SDL_Renderer* renderer = canvas.renderer();
    if (renderer == nullptr || SDL_RenderTargetSupported(renderer) == SDL_FALSE) {
        world()->DrawSubtree(*this, canvas);
        return;
    }
    if (renderer != renderer_) {
        // A picture of another renderer went with it; destroying it here could touch freed memory.
        picture_ = nullptr;
        renderer_ = renderer;
    }
    current_.Clear();
    DescribeContent(current_);
    if (NeedsRepaint(canvas) && !Repaint(canvas)) {
        world()->DrawSubtree(*this, canvas);
        return;
    }
    SDL_RenderCopy(renderer, picture_, nullptr, nullptr);
}

bool CachedLayer::NeedsRepaint(const Canvas& canvas) const {
    return dirty_ || picture_ == nullptr || !SameView(paintedFor_, canvas.camera()) ||
           paintedAt_ != position() || paintedScale_ != lossyScale() || !(painted_ == current_);
}

bool CachedLayer::Repaint(Canvas& canvas) {
    const Camera camera = canvas.camera();
    const int w = camera.pixelWidth, h = camera.pixelHeight;
    if (w <= 0 || h <= 0) return false;
    bool ok = false;
    if (opaque_) {
        // Every pixel is painted opaque, so what is drawn into the texture is already the picture.
        if (!SizeIs(picture_, w, h)) {
            ReleasePicture();
            picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_TARGET, w, h);
            if (picture_ == nullptr) return false;
        }
        SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
        ok = PaintInto(picture_, canvas);
    } else {
        SDL_Texture* target =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (target == nullptr) return false;
        ok = PaintInto(target, canvas) && KeepStraightCopy(target, w, h);
        SDL_DestroyTexture(target);
    }
    if (!ok) return false;
    paintedFor_ = camera;
    paintedAt_ = position();
    paintedScale_ = lossyScale();
    painted_ = current_;
    dirty_ = false;
    return true;
}

bool CachedLayer::PaintInto(SDL_Texture* target, Canvas& canvas) {
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, target) != 0) return false;
    if (!opaque_) {  // an opaque subtree paints over every pixel anyway
        Uint8 r, g, b, a;
        SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawColor(renderer_, r, g, b, a);
    }
    // The picture is kept, so no sprite in it may be a stand-in stretched from a near size.
    const bool exact = canvas.exactSprites();
    canvas.setExactSprites(true);
    world()->DrawSubtree(*this, canvas);
    canvas.setExactSprites(exact);
    SDL_SetRenderTarget(renderer_, previous);
    return true;
}

bool CachedLayer::KeepStraightCopy(SDL_Texture* drawn, int w, int h) {
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, drawn) != 0) return false;
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                           pixels.data(), w * 4) == 0;
    SDL_SetRenderTarget(renderer_, previous);
    if (!read) return false;
    Unpremultiply(pixels);
    if (!SizeIs(picture_, w, h)) {
        ReleasePicture();
        picture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (picture_ == nullptr) return false;
    }
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_BLEND);
    return SDL_UpdateTexture(picture_, nullptr, pixels.data(), w * 4) == 0;
}

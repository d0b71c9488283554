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

// Texture sides grow in these steps, so a window dragged larger makes a new texture only now and
// then; and a texture is kept while it is at most four times what the view needs.
constexpr int kSideStep = 256;
int RoundedUp(int side) {
    return (side + kSideStep - 1) / kSideStep * kSideStep;
}

SDL_FRect WhereCameraShows(const Camera& painted, const Camera& now) {
    // The picture's corners, as world points, seen through the current camera.
    const Vec3 topLeft = now.WorldToScreen(painted.ScreenToWorld({0, 0, 0}));
    const Vec3 bottomRight = now.WorldToScreen(painted.ScreenToWorld(
        {static_cast<float>(painted.pixelWidth), static_cast<float>(painted.pixelHeight), 0}));
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}
}  // namespace

CachedLayer::~CachedLayer() {
    ReleasePicture();
}

void CachedLayer::Release(Texture& t) {
    if (t.texture != nullptr) SDL_DestroyTexture(t.texture);
    t = {};
}

void CachedLayer::ReleasePicture() {
    Release(kept_);
    Release(scratch_);
}

size_t CachedLayer::textureBytes() const {
    auto bytes = [](const Texture& t) {
        return static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4;
    };
    return bytes(kept_) + bytes(scratch_);
}

bool CachedLayer::Fit(Texture& t, int w, int h, SDL_TextureAccess access) {
    const int tw = RoundedUp(w), th = RoundedUp(h);
    const bool fits = t.texture != nullptr && w <= t.width && h <= t.height;
    if (fits && static_cast<int64_t>(t.width) * t.height <= 4 * static_cast<int64_t>(tw) * th)
        return true;
    Release(t);
    t.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access, tw, th);
    if (t.texture == nullptr) return false;
    t.width = tw;
    t.height = th;
    return true;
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
        // Textures of another renderer went with it; destroying them here could touch freed memory.
        kept_ = {};
        scratch_ = {};
        renderer_ = renderer;
    }
    current_.Clear();
    DescribeContent(current_);
    const Camera& camera = canvas.camera();
    const bool sameView = SameView(paintedFor_, camera);
    const bool stale = paintedSettling_ && !canvas.settling();
    if (kept_.texture != nullptr && !stale && !ContentChanged() &&
        (sameView || canvas.settling())) {
        if (sameView) {
            const SDL_Rect shown{0, 0, camera.pixelWidth, camera.pixelHeight};
            SDL_RenderCopy(renderer, kept_.texture, &shown, nullptr);
        } else {
            DrawScaled(camera);
        }
        return;
    }
    if (!Repaint(canvas)) {
        world()->DrawSubtree(*this, canvas);
        return;
    }
    const SDL_Rect shown{0, 0, camera.pixelWidth, camera.pixelHeight};
    SDL_RenderCopy(renderer, kept_.texture, &shown, nullptr);
}

bool CachedLayer::ContentChanged() const {
    return dirty_ || paintedAt_ != position() || paintedScale_ != lossyScale() ||
           !(painted_ == current_);
}

void CachedLayer::DrawScaled(const Camera& camera) {
    const SDL_Rect painted{0, 0, paintedFor_.pixelWidth, paintedFor_.pixelHeight};
    if (opaque_) SDL_RenderCopy(renderer_, kept_.texture, &painted, nullptr);
    const SDL_FRect where = WhereCameraShows(paintedFor_, camera);
    SDL_RenderCopyF(renderer_, kept_.texture, &painted, &where);
}

bool CachedLayer::Repaint(Canvas& canvas) {
    const Camera camera = canvas.camera();
    const int w = camera.pixelWidth, h = camera.pixelHeight;
    if (w <= 0 || h <= 0) return false;
    bool ok = false;
    if (opaque_) {
        // Every pixel is painted opaque, so what is drawn into the texture is already the picture.
        if (!Fit(kept_, w, h, SDL_TEXTUREACCESS_TARGET)) return false;
        SDL_SetTextureBlendMode(kept_.texture, SDL_BLENDMODE_NONE);
        ok = PaintInto(kept_.texture, canvas);
    } else {
        ok = Fit(scratch_, w, h, SDL_TEXTUREACCESS_TARGET) && PaintInto(scratch_.texture, canvas) &&
             KeepStraightCopy(scratch_.texture, w, h);
    }
    if (!ok) return false;
    paintedFor_ = camera;
    paintedAt_ = position();
    paintedScale_ = lossyScale();
    painted_ = current_;
    dirty_ = false;
    paintedSettling_ = canvas.settling();
    return true;
}

bool CachedLayer::PaintInto(SDL_Texture* target, Canvas& canvas) {
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, target) != 0) return false;
    // The view is the target's top-left corner: whatever fills "the whole view" fills just that.
    const SDL_Rect view{0, 0, canvas.camera().pixelWidth, canvas.camera().pixelHeight};
    SDL_RenderSetViewport(renderer_, &view);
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
    const SDL_Rect view{0, 0, w, h};
    const bool read =
        SDL_RenderReadPixels(renderer_, &view, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0;
    SDL_SetRenderTarget(renderer_, previous);
    if (!read) return false;
    Unpremultiply(pixels);
    if (!Fit(kept_, w, h, SDL_TEXTUREACCESS_STATIC)) return false;
    SDL_SetTextureBlendMode(kept_.texture, SDL_BLENDMODE_BLEND);
    return SDL_UpdateTexture(kept_.texture, &view, pixels.data(), w * 4) == 0;
}

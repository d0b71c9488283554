/*
 * Adds one node to the given root that paints a fixed picture: a background gradient, a framed
 * square and two lines of text.
 */
#include "screens/play_screen.h"

#include "engine/gfx/canvas.h"
#include "screens/palette.h"

namespace {
class PlayScreenView : public Node {
public:
    PlayScreenView() : Node("PlayScreenView") {}

protected:
    void Draw(Canvas& canvas) override {
        canvas.VerticalGradient(palette::kBackgroundTop, palette::kBackgroundBottom);
        // The larger square goes down first, so the one 0.4 smaller leaves it visible as a rim.
        canvas.RoundedRect({0, 0, 0}, 8.4f, 8.4f, 0.3f, palette::kBarTrackEdge);
        canvas.RoundedRect({0, 0, 0}, 8.0f, 8.0f, 0.25f, palette::kBarTrack);
        canvas.Text("Tessaro", {0, 6.2f, 0}, 0.7f, palette::kTitle, Canvas::Align::Center,
                    FontCache::Face::Bold);
        canvas.Text("play screen ready", {0, 0, 0}, 0.4f, palette::kSubtitle);
    }
};
}  // namespace

void BuildPlayScreen(Node& root) { root.AddChild<PlayScreenView>(); }

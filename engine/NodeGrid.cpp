/*
 * Draws a node's subtree into an off-screen picture, then puts that picture on screen as
 * separately scaled tiles, and drives those scales for a fade-out. While a grid is set, visit()
 * gets the picture from targetFor(), lets Node::visit() draw into it and hands it to drawTiles();
 * otherwise the subtree is drawn directly. The action sets the grid when it starts and writes a
 * scale per tile on each update. The scales are where the two classes meet: the action writes them
 * and drawTiles() reads them.
 */
#include "engine/NodeGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/RunServices.h"

namespace ge {

namespace {

/// Part of the effect's time one tile takes to shrink; the starts spread over the rest.
constexpr float kTileShrinkShare = 0.35f;

}  // namespace

bool NodeGrid::init() {
    return true;
}

NodeGrid::~NodeGrid() {
    if (target_) target_->release();
}

void NodeGrid::setGrid(int cols, int rows) {
    // At least one tile each way keeps hasGrid() true and the divisions in drawTiles() away from
    // zero.
    cols_ = std::max(1, cols);
    rows_ = std::max(1, rows);
    scales_.assign(size_t(cols_) * size_t(rows_), 1.f);
}

void NodeGrid::clearGrid() {
    cols_ = rows_ = 0;
    scales_.clear();
    if (target_) target_->release();
    target_ = nullptr;
}

void NodeGrid::setTileScale(int col, int row, float scale) {
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return;
    scales_[size_t(row) * size_t(cols_) + size_t(col)] = std::clamp(scale, 0.f, 1.f);
}

float NodeGrid::getTileScale(int col, int row) const {
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return 1.f;
    return scales_[size_t(row) * size_t(cols_) + size_t(col)];
}

RenderTexture* NodeGrid::targetFor(const Size& points) {
    int w = int(std::lround(points.width)), h = int(std::lround(points.height));
    // The size is compared after rounding to whole points, so a fractional window size doesn't
    // make a new picture every frame.
    if (target_ && target_->getContentSize() == Size(float(w), float(h))) return target_;
    if (target_) target_->release();
    target_ = RenderTexture::create(w, h);
    if (target_) target_->retain();
    return target_;
}

void NodeGrid::visit(Renderer& renderer, const DrawContext& parent) {
    if (!hasGrid() || !isVisible()) {
        Node::visit(renderer, parent);
        return;
    }
    Size points = RunServices::current().getVisibleSize();
    RenderTexture* picture = targetFor(points);
    if (!picture) {
        Node::visit(renderer, parent);
        return;
    }
    // Cleared to transparent, so whatever was drawn earlier shows through the gaps between
    // shrunken tiles.
    picture->beginWithClear(0.f, 0.f, 0.f, 0.f);
    Node::visit(renderer, parent);
    picture->end();
    drawTiles(renderer, picture, points);
}

void NodeGrid::drawTiles(Renderer& renderer, RenderTexture* picture, const Size& points) {
    float tw = points.width / float(cols_), th = points.height / float(rows_);
    for (int row = 0; row < rows_; ++row) {
        for (int col = 0; col < cols_; ++col) {
            float s = getTileScale(col, row);
            if (s <= 0.f) continue;
            Vec2 centre((col + 0.5f) * tw, (row + 0.5f) * th);
            float hw = tw * s * 0.5f, hh = th * s * 0.5f;
            const Vec2 corners[4] = {centre + Vec2(-hw, -hh), centre + Vec2(hw, -hh),
                                     centre + Vec2(-hw, hh), centre + Vec2(hw, hh)};
            // Picture rows run top-down: the bottom tile row is the picture's last.
            Rect uv(float(col) / cols_, 1.f - float(row + 1) / rows_, 1.f / cols_, 1.f / rows_);
            renderer.drawQuad(picture->getTexture(), corners, uv, Color4B(255, 255, 255, 255));
        }
    }
}

// ---- TiledFadeOut -----------------------------------------------------------------------

TiledFadeOut* TiledFadeOut::create(float duration, int cols, int rows) {
    if (cols <= 0 || rows <= 0) return nullptr;
    auto* action = new (std::nothrow) TiledFadeOut(cols, rows);
    if (!action) return nullptr;
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

TiledFadeOut* TiledFadeOut::clone() const {
    return create(getDuration(), cols_, rows_);
}

void TiledFadeOut::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    grid_ = dynamic_cast<NodeGrid*>(target);
    // On another kind of node the action still runs its time, but update() then does nothing.
    if (!grid_) {
        logWarningOnce("TiledFadeOut needs a NodeGrid to run on");
        return;
    }
    grid_->setGrid(cols_, rows_);
}

float TiledFadeOut::tileScaleAt(int col, int row, int cols, int rows, float t) {
    // 0 for the top-right tile, 1 for the bottom-left one.
    float across = cols > 1 ? float(cols - 1 - col) / float(cols - 1) : 0.f;
    float down = rows > 1 ? float(rows - 1 - row) / float(rows - 1) : 0.f;
    // Starts spread over the first 0.65 of the time. On an 8 x 8 grid the top-right tile shrinks
    // from 0 to 0.35, the bottom-right one (across 0, down 1) from 0.325 to 0.675, and the
    // bottom-left one from 0.65 to 1.
    float start = (across + down) * 0.5f * (1.f - kTileShrinkShare);
    return 1.f - std::clamp((t - start) / kTileShrinkShare, 0.f, 1.f);
}

// The grid stays set after the last step, so the subtree stays hidden until clearGrid() or a new
// setGrid().
void TiledFadeOut::update(float t) {
    if (!grid_) return;
    for (int row = 0; row < rows_; ++row) {
        for (int col = 0; col < cols_; ++col)
            grid_->setTileScale(col, row, tileScaleAt(col, row, cols_, rows_, t));
    }
}

}  // namespace ge

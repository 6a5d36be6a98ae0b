/*
 * Records where the node has been and draws it as a strip of quads that fades with age. On each
 * update() points age, expired ones go and the current position may join, so points_ runs from
 * oldest to newest. draw() turns each point into two vertices, one on either side of the path, and
 * joins them to the pair before.
 */
#include "engine/RibbonTrail.h"

#include <algorithm>
#include <cmath>

#include "engine/Renderer.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace ge {

RibbonTrail* RibbonTrail::create(float fadeTime, float minSegment, float strokeWidth,
                                 const Color3B& color, const std::string& textureFile) {
    auto* trail = new (std::nothrow) RibbonTrail();
    if (trail && trail->initWithFade(fadeTime, minSegment, strokeWidth, color, textureFile)) {
        trail->autorelease();
        return trail;
    }
    if (trail) trail->release();
    return nullptr;
}

bool RibbonTrail::initWithFade(float fadeTime, float minSegment, float strokeWidth,
                               const Color3B& color, const std::string& textureFile) {
    // Written as a negation so that NaN is refused too; draw() divides by this value.
    if (!(fadeTime > 0.f)) return false;
    fadeTime_ = fadeTime;
    minSegment_ = std::max(0.f, minSegment);
    strokeWidth_ = std::max(0.f, strokeWidth);
    strokeColor_ = color;
    textureFile_ = textureFile;
    if (!textureFile.empty()) texture_ = TextureCache::getInstance()->addImage(textureFile);
    if (texture_) texture_->retain();
    return true;
}

RibbonTrail::~RibbonTrail() {
    if (texture_) texture_->release();
}

void RibbonTrail::reset() {
    points_.clear();
}

void RibbonTrail::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void RibbonTrail::addPointIfFar(const Vec2& world) {
    // Measured from the last kept point, so slow moves add up: with a minimum of 3, two steps of 2
    // in a line add a point on the second.
    if (!points_.empty() && points_.back().position.distance(world) < minSegment_) return;
    points_.push_back(TrailPoint{world, 0.f});
}

void RibbonTrail::update(float dt) {
    for (TrailPoint& p : points_) p.age += dt;
    auto faded = [this](const TrailPoint& p) { return p.age >= fadeTime_; };
    points_.erase(std::remove_if(points_.begin(), points_.end(), faded), points_.end());
    // Comes after ageing, so a new point starts at age 0; it also refills an emptied list.
    addPointIfFar(convertToWorldSpace(Vec2()));
}

Vec2 RibbonTrail::sideAt(size_t i) const {
    // The ribbon's sides run across the direction of travel at each point.
    size_t last = points_.size() - 1;
    // The direction runs from the previous point to the next, an end point standing in for its
    // missing neighbour. At the middle of (0, 0), (10, 0), (10, 10) it is (10, 10), and a width of
    // 8 gives a side of about (-2.8, 2.8).
    Vec2 along = points_[std::min(i + 1, last)].position - points_[i > 0 ? i - 1 : 0].position;
    float length = along.length();
    float half = strokeWidth_ * 0.5f;
    return length > 0.f ? Vec2(-along.y, along.x) / length * half : Vec2(0.f, half);
}

void RibbonTrail::draw(Renderer& renderer, const DrawContext& self) {
    if (points_.size() < 2 || self.opacity == 0) return;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    Color3B color(uint8_t(strokeColor_.r * self.color.r / 255),
                  uint8_t(strokeColor_.g * self.color.g / 255),
                  uint8_t(strokeColor_.b * self.color.b / 255));
    for (size_t i = 0; i < points_.size(); ++i) {
        float fade = std::clamp(1.f - points_[i].age / fadeTime_, 0.f, 1.f);
        Color4B tint(color.r, color.g, color.b, uint8_t(std::lround(fade * self.opacity)));
        float u = float(i) / float(points_.size() - 1);
        Vec2 side = sideAt(i);
        vertices.push_back(Vertex{points_[i].position + side, tint, Vec2(u, 0.f)});
        vertices.push_back(Vertex{points_[i].position - side, tint, Vec2(u, 1.f)});
        if (i == 0) continue;
        // Steps back to the previous point's pair: at i = 2 there are 6 vertices, so b is 2 and
        // the quad uses 2, 3, 4, 4, 3, 5.
        int b = int(vertices.size()) - 4;
        for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(b + k);
    }
    renderer.drawTriangles(texture_, vertices.data(), int(vertices.size()), indices.data(),
                           int(indices.size()));
}

}  // namespace ge

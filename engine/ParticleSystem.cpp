/*
 * Simulates short-lived textured squares sent out by a node and draws them in one call. Each
 * update() first lets emit() add newborns, then ages every particle, drops the dead and moves the
 * rest through advance(). spawnParticle() settles a particle's random values at birth, mostly as
 * rates per second, so that later frames only add rate times dt. Positions are kept in world
 * space, and draw() rebuilds the vertex batch from them without using the node's transform again,
 * apart from its scale. Stopping ends emission only; the particles already out keep moving.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace ge {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.f;

/// -1 .. 1 from the run's source of chance (tests seed it).
float spread() {
    // Each call takes one number from the sequence shared by the whole run, so adding, dropping or
    // reordering calls changes everything drawn after them, in replays too.
    return Random::current().unit() * 2.f - 1.f;
}

float clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

Color4F varied(const Color4F& base, const Color4F& var) {
    return Color4F{clamp01(base.r + var.r * spread()), clamp01(base.g + var.g * spread()),
                   clamp01(base.b + var.b * spread()), clamp01(base.a + var.a * spread())};
}

uint8_t toByte(float v) {
    return uint8_t(std::lround(clamp01(v) * 255.f));
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* system = new (std::nothrow) ParticleSystem();
    if (system && system->initWithFile(plistFile)) {
        system->autorelease();
        return system;
    }
    // The object still holds its first reference here, so release() deletes it.
    if (system) system->release();
    return nullptr;
}

ParticleSystem* ParticleSystem::createWithDef(const EmitterDef& def) {
    auto* system = new (std::nothrow) ParticleSystem();
    if (system && system->initWithDef(def)) {
        system->autorelease();
        return system;
    }
    if (system) system->release();
    return nullptr;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    EmitterDef def;
    if (!EmitterDef::fromValueMap(FileUtils::getInstance()->getValueMapFromFile(plistFile), def)) {
        logWarning("particle file missing or malformed: " + plistFile);
        return false;
    }
    // A picture beside the .plist is found too, not only through the search paths.
    FileUtils* files = FileUtils::getInstance();
    std::string plistPath = files->fullPathForFilename(plistFile);
    // For "fx/star.plist" naming "star.png" this gives "fx/star.png". Without a slash,
    // find_last_of() returns npos, npos + 1 wraps to 0 and the prefix is empty. The name as
    // written wins if it can be found.
    std::string beside = plistPath.substr(0, plistPath.find_last_of('/') + 1) + def.texture;
    if (!def.texture.empty() && !files->isFileExist(def.texture) && files->isFileExist(beside))
        def.texture = beside;
    return initWithDef(def);
}

bool ParticleSystem::initWithDef(const EmitterDef& def) {
    def_ = def;
    particles_.reserve(size_t(def_.maxParticles));
    // Without a texture the particles are still simulated, but draw() shows nothing.
    if (!def_.texture.empty()) texture_ = TextureCache::getInstance()->addImage(def_.texture);
    if (texture_) texture_->retain();
    return true;
}

ParticleSystem::~ParticleSystem() {
    if (texture_) texture_->release();
}

void ParticleSystem::setAutoRemoveOnFinish(bool on) {
    autoRemove_ = on;
}
bool ParticleSystem::isAutoRemoveOnFinish() const {
    return autoRemove_;
}

void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0.f;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0.f;
    emitCounter_ = 0.f;
    particles_.clear();
}

bool ParticleSystem::isActive() const {
    return active_;
}
int ParticleSystem::getParticleCount() const {
    return int(particles_.size());
}
// Read by the next emit(): a value at or below the time already elapsed ends emission there, and a
// negative one makes it endless. It doesn't restart a stopped emitter.
void ParticleSystem::setDuration(float seconds) {
    def_.duration = seconds;
}
float ParticleSystem::getDuration() const {
    return def_.duration;
}
void ParticleSystem::setEmissionRate(float perSecond) {
    def_.emissionRate = std::max(0.f, perSecond);
}
std::string ParticleSystem::getPictureFile() const {
    return def_.texture;
}

std::vector<Vec2> ParticleSystem::getParticlePositions() const {
    std::vector<Vec2> positions;
    for (const Particle& p : particles_) positions.push_back(p.position);
    return positions;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

float ParticleSystem::worldScale() const {
    Affine world = getNodeToWorldTransform();
    // The length of the node's x axis in world space, which rotation leaves unchanged. With
    // unequal scales the x scale counts for both directions.
    return std::sqrt(world.a * world.a + world.b * world.b);
}

void ParticleSystem::update(float dt) {
    if (active_) emit(dt);
    float scale = worldScale();
    // Walking backwards makes the swap removal work: the particle moved from the back into slot i
    // has a higher index, so it has already been aged and moved this frame and is not skipped.
    // Newborns from emit() are aged by this dt as well.
    for (size_t i = particles_.size(); i-- > 0;) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.f) {
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        advance(p, dt, scale);
    }
    if (autoRemove_ && !active_ && particles_.empty() && getParent()) {
        // The pool keeps this node alive until the frame ends; its update is still running.
        retain();
        autorelease();
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::emit(float dt) {
    if (def_.emissionRate > 0.f) {
        // The counter carries fractions of a particle between frames: at 30 per second and a dt of
        // 1/60 it grows by 0.5, giving one particle every second frame.
        emitCounter_ += dt * def_.emissionRate;
        while (emitCounter_ >= 1.f && int(particles_.size()) < def_.maxParticles) {
            spawnParticle();
            emitCounter_ -= 1.f;
        }
        // While the emitter is full the backlog is held to one particle; otherwise a burst would
        // follow as soon as places came free.
        if (int(particles_.size()) >= def_.maxParticles) emitCounter_ = std::min(emitCounter_, 1.f);
    }
    // Time runs on even at a rate of 0, so the duration still ends the emission. The check comes
    // after spawning, so a duration of 0 still emits one update's share.
    elapsed_ += dt;
    if (def_.duration >= 0.f && elapsed_ >= def_.duration) stopSystem();
}

void ParticleSystem::spawnParticle() {
    Particle p{};
    float scale = worldScale();
    // Set before initMotion() and initLook(), which divide by it; the lower bound keeps those
    // divisions away from zero.
    p.timeToLive = std::max(0.001f, def_.life + def_.lifeVar * spread());
    Vec2 offset(def_.positionVar.x * spread(), def_.positionVar.y * spread());
    p.start = convertToWorldSpace(Vec2());
    // The offset is scaled but not turned with the node. In radius mode initMotion() replaces this
    // position.
    p.position = p.start + offset * scale;
    initMotion(p, scale);
    initLook(p);
    particles_.push_back(p);
}

void ParticleSystem::initMotion(Particle& p, float scale) {
    float angle = (def_.angle + def_.angleVar * spread()) * kDegToRad;
    if (def_.mode == EmitterDef::Mode::Gravity) {
        float speed = def_.speed + def_.speedVar * spread();
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed * scale;
        p.radialAccel = def_.radialAccel + def_.radialAccelVar * spread();
        p.tangentialAccel = def_.tangentialAccel + def_.tangentialAccelVar * spread();
        return;
    }
    float start = def_.startRadius + def_.startRadiusVar * spread();
    float end = def_.endRadius + def_.endRadiusVar * spread();
    p.angle = angle;
    p.radius = start;
    // Change per second: from radius 100 to 20 over 2 seconds gives -40. Radii stay unscaled here,
    // and the scale is applied whenever a position is worked out.
    p.deltaRadius = (end - start) / p.timeToLive;
    p.degreesPerSecond = def_.rotatePerSecond + def_.rotatePerSecondVar * spread();
    p.position = p.start + Vec2(std::cos(angle), std::sin(angle)) * start * scale;
}

void ParticleSystem::initLook(Particle& p) {
    float life = p.timeToLive;
    p.color = varied(def_.startColor, def_.startColorVar);
    Color4F end = varied(def_.endColor, def_.endColorVar);
    p.deltaColor = Color4F{(end.r - p.color.r) / life, (end.g - p.color.g) / life,
                           (end.b - p.color.b) / life, (end.a - p.color.a) / life};
    p.size = std::max(0.f, def_.startSize + def_.startSizeVar * spread());
    // An end size of exactly -1 means the particle keeps its start size, variation included, so
    // deltaSize becomes 0.
    float endSize =
        def_.endSize == -1.f ? p.size : std::max(0.f, def_.endSize + def_.endSizeVar * spread());
    p.deltaSize = (endSize - p.size) / life;
    p.rotation = def_.startSpin + def_.startSpinVar * spread();
    p.deltaRotation = (def_.endSpin + def_.endSpinVar * spread() - p.rotation) / life;
}

void ParticleSystem::advance(Particle& p, float dt, float scale) const {
    if (def_.mode == EmitterDef::Mode::Gravity) {
        Vec2 away = p.position - p.start;
        float length = away.length();
        // A particle still exactly at its birth place has no outward direction; the zero vector
        // avoids dividing by zero and leaves gravity alone to act.
        Vec2 radial = length > 0.f ? away / length : Vec2();
        Vec2 tangential(-radial.y, radial.x);
        Vec2 accel =
            (radial * p.radialAccel + tangential * p.tangentialAccel + def_.gravity) * scale;
        // Velocity was scaled at birth and the acceleration is scaled above, so neither is scaled
        // again here. The position step uses the velocity just updated.
        p.velocity += accel * dt;
        p.position += p.velocity * dt;
    } else {
        p.angle += p.degreesPerSecond * kDegToRad * dt;
        p.radius += p.deltaRadius * dt;
        // Worked out afresh from the birth place each frame, so a change in the node's scale moves
        // living particles too.
        p.position = p.start + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius * scale;
    }
    p.color =
        Color4F{clamp01(p.color.r + p.deltaColor.r * dt), clamp01(p.color.g + p.deltaColor.g * dt),
                clamp01(p.color.b + p.deltaColor.b * dt), clamp01(p.color.a + p.deltaColor.a * dt)};
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::draw(Renderer& renderer, const DrawContext& self) {
    if (!texture_ || particles_.empty() || self.opacity == 0) return;
    float scale = worldScale();
    // clear() keeps the capacity, so a steady particle count needs no new allocation per frame.
    vertices_.clear();
    indices_.clear();
    for (const Particle& p : particles_) {
        Color4B tint(
            toByte(p.color.r * self.color.r / 255.f), toByte(p.color.g * self.color.g / 255.f),
            toByte(p.color.b * self.color.b / 255.f), toByte(p.color.a * self.opacity / 255.f));
        appendSquare(p.position, p.size * scale, p.rotation, tint);
    }
    renderer.drawTriangles(texture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                           int(indices_.size()),
                           def_.blendAdditive ? BlendMode::Additive : BlendMode::Alpha);
}

void ParticleSystem::appendSquare(const Vec2& centre, float side, float spin, const Color4B& tint) {
    static const Vec2 kCorners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
    // Texture v is 1 at the bottom corners because picture rows run top-down.
    static const Vec2 kUV[4] = {{0.f, 1.f}, {1.f, 1.f}, {0.f, 0.f}, {1.f, 0.f}};
    float r = -spin * kDegToRad;  // spin is clockwise
    float c = std::cos(r), s = std::sin(r);
    int base = int(vertices_.size());
    for (int k = 0; k < 4; ++k) {
        Vec2 corner = kCorners[k] * side;
        Vec2 turned(corner.x * c - corner.y * s, corner.x * s + corner.y * c);
        vertices_.push_back(Vertex{centre + turned, tint, kUV[k]});
    }
    // Two triangles sharing the edge between corners 1 and 2. The base shifts them to this
    // square's vertices: the second particle gets 4, 5, 6 and 6, 5, 7.
    for (int k : {0, 1, 2, 2, 1, 3}) indices_.push_back(base + k);
}

}  // namespace ge

#pragma once
// A picture revealed by a percentage 0..100.
#include <string>

#include "engine/Node.h"

namespace ge {

class Texture2D;

class ProgressBar : public Node {
  public:
    enum class Direction { FromLeft, FromRight, FromBottom };
    /// A bar showing `file` (anchor (0.5, 0.5), full at 100 %). A missing picture gives a bar
    /// that draws nothing, with a logged warning.
    static ProgressBar* create(const std::string& file);
    bool initWithFile(const std::string& file);
    /// Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const;
    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    const char* getTypeName() const override { return "progress"; }
    std::string getPictureFile() const override;
    void draw(Renderer& renderer, const DrawContext& self) override;

    ProgressBar() = default;

  protected:
    ~ProgressBar() override;

  private:
    /// The shown part in node space (points) and in texture space (0..1).
    void shownPart(Rect& local, Rect& uv) const;

    Texture2D* texture_ = nullptr;
    std::string file_;
    float percent_ = 100.f;
    Direction direction_ = Direction::FromLeft;
};

}  // namespace ge

#pragma once
// A picture revealed by a percentage 0..100.
#include <string>

#include "engine/Node.h"

namespace ge {

class ProgressBar : public Node {
public:
    enum class Direction { FromLeft, FromRight, FromBottom };
    static ProgressBar* create(const std::string& file);
    /// Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const;
    void setDirection(Direction direction);
    const char* getTypeName() const override { return "progress"; }
    std::string getPictureFile() const override;
};

}  // namespace ge

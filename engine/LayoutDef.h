#pragma once
// The parsed form of a studio layout file (.csb, FORMATS.md): plain definitions that the
// layout reader turns into nodes and timeline actions. Defaults match the file format.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace ge {

enum class LayoutNodeType { Node, Sprite, Text, Progress, Scroll };

struct LayoutNodeDef {
    LayoutNodeType type = LayoutNodeType::Node;
    std::string name;
    int tag = -1;
    Vec2 position;
    bool hasAnchor = false;  ///< else the type's default anchor
    Vec2 anchor;
    bool hasSize = false;  ///< else the picture's size (sprites) or none
    Size size;
    Vec2 scale{1.f, 1.f};
    float rotation = 0.f;  ///< degrees, clockwise
    bool visible = true;
    uint8_t opacity = 255;
    Color3B color;
    bool cascadeOpacity = true;
    bool cascadeColor = false;
    std::string file;  ///< picture of a sprite or progress bar
    int z = 0;
    bool flipX = false, flipY = false;
    std::string text;  ///< text nodes
    float fontSize = 24.f;
    std::string font;       ///< empty: the default TrueType font
    float percent = 100.f;  ///< progress bars
    std::string direction = "left";
    bool hasInnerSize = false;  ///< scroll views; else the view size
    Size innerSize;
    bool vertical = true;
    std::vector<LayoutNodeDef> children;
};

enum class TimelineProperty { Position, Scale, Rotation, Opacity, Visible, Picture, Color };
enum class KeyEase { Linear, In, Out, InOut };

struct TimelineKeyDef {
    int frame = 0;
    float values[3] = {0.f, 0.f, 0.f};  ///< numbers of the value (1 to 3 of them used)
    bool flag = false;                  ///< visible
    std::string picture;                ///< picture
    KeyEase ease = KeyEase::Linear;     ///< for the segment that starts at this key
};

struct TimelineTrackDef {
    std::string node;
    TimelineProperty property = TimelineProperty::Position;
    std::vector<TimelineKeyDef> keys;  ///< sorted by frame, never empty
};

struct TimelineDef {
    float fps = 60.f;
    int frames = 0;
    std::vector<TimelineTrackDef> tracks;
};

struct LayoutDef {
    LayoutNodeDef root;
    bool hasTimeline = false;
    TimelineDef timeline;
};

/// Layouts nested deeper than this are rejected as malformed.
constexpr int kMaxLayoutDepth = 64;

}  // namespace ge

/*
 * Turns layout JSON into a LayoutDef in one pass: parse() reads the document, parseNode() and
 * parseChildren() call each other down the node tree, and parseTimeline() reads tracks and their
 * keys. The small read helpers leave the target as it is when a field is absent or has the wrong
 * type, so the defaults in LayoutDef.h hold. Structural faults, such as an unknown node type or a
 * key of the wrong shape, instead stop the parse with false and a message in `error`.
 */
#include "engine/LayoutParser.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>

namespace ge {

namespace {

using Json = rapidjson::Value;

// `object` must be a JSON object, as FindMember requires; callers check IsObject() first. The
// pointer lives as long as the document.
const Json* member(const Json& object, const char* key) {
    auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

void readNumber(const Json& object, const char* key, float& out) {
    const Json* v = member(object, key);
    if (v && v->IsNumber()) out = float(v->GetDouble());
}

void readInt(const Json& object, const char* key, int& out) {
    const Json* v = member(object, key);
    // Clamped before the cast, because converting a double outside int's range is undefined.
    // Fractions are cut off: 2.7 becomes 2.
    if (v && v->IsNumber()) out = int(std::clamp(v->GetDouble(), -2.0e9, 2.0e9));
}

void readBool(const Json& object, const char* key, bool& out) {
    const Json* v = member(object, key);
    if (v && v->IsBool()) out = v->GetBool();
}

void readString(const Json& object, const char* key, std::string& out) {
    const Json* v = member(object, key);
    // Passing the length keeps text after an embedded zero character.
    if (v && v->IsString()) out.assign(v->GetString(), v->GetStringLength());
}

/// Fills up to `count` numbers from an array of numbers; false when it is not one.
bool numbersOf(const Json* v, float* out, int count) {
    // A longer array is accepted and its extra entries are ignored; a shorter one fails.
    if (!v || !v->IsArray() || int(v->Size()) < count) return false;
    // Checks the types first and copies afterwards, so `out` is untouched on failure.
    for (int i = 0; i < count; ++i) {
        if (!(*v)[i].IsNumber()) return false;
    }
    for (int i = 0; i < count; ++i) out[i] = float((*v)[i].GetDouble());
    return true;
}

// Changes both numbers or neither. Callers use the result as the "has" flag, so a malformed pair
// counts as absent.
bool readPair(const Json& object, const char* key, float& a, float& b) {
    float pair[2];
    if (!numbersOf(member(object, key), pair, 2)) return false;
    a = pair[0];
    b = pair[1];
    return true;
}

// Rounds, then clamps: 127.5 gives 128, 300 gives 255 and -4 gives 0.
uint8_t toByte(float v) {
    return uint8_t(std::clamp(std::lround(v), 0L, 255L));
}

void readColor(const Json& object, Color3B& out) {
    float rgb[3];
    if (numbersOf(member(object, "color"), rgb, 3))
        out = Color3B(toByte(rgb[0]), toByte(rgb[1]), toByte(rgb[2]));
}

// One number scales both axes, so 2 means (2, 2); otherwise an array of two is expected.
void readScale(const Json& object, Vec2& out) {
    const Json* v = member(object, "scale");
    if (v && v->IsNumber())
        out = Vec2(float(v->GetDouble()), float(v->GetDouble()));
    else
        readPair(object, "scale", out.x, out.y);
}

// Names must match exactly. A node without "type" arrives here as an empty string and is refused.
bool typeFromName(const std::string& name, LayoutNodeType& out) {
    static const std::pair<const char*, LayoutNodeType> kTypes[] = {
        {"node", LayoutNodeType::Node},     {"sprite", LayoutNodeType::Sprite},
        {"text", LayoutNodeType::Text},     {"progress", LayoutNodeType::Progress},
        {"scroll", LayoutNodeType::Scroll},
    };
    for (const auto& entry : kTypes) {
        if (name == entry.first) {
            out = entry.second;
            return true;
        }
    }
    return false;
}

void readGeometry(const Json& object, LayoutNodeDef& def) {
    readNumber(object, "x", def.position.x);
    readNumber(object, "y", def.position.y);
    def.hasAnchor = readPair(object, "anchor", def.anchor.x, def.anchor.y);
    def.hasSize = readPair(object, "size", def.size.width, def.size.height);
    readScale(object, def.scale);
    readNumber(object, "rotation", def.rotation);
    readInt(object, "z", def.z);
}

void readLook(const Json& object, LayoutNodeDef& def) {
    readBool(object, "visible", def.visible);
    // Read as a float so that values outside 0..255 are clamped by toByte() rather than wrapping
    // in the byte.
    float opacity = 255.f;
    readNumber(object, "opacity", opacity);
    def.opacity = toByte(opacity);
    readColor(object, def.color);
    readBool(object, "cascadeOpacity", def.cascadeOpacity);
    readBool(object, "cascadeColor", def.cascadeColor);
    readString(object, "file", def.file);
    readBool(object, "flipX", def.flipX);
    readBool(object, "flipY", def.flipY);
}

// Read for all node types alike; LayoutBuilder uses the fields that suit the type and ignores the
// rest.
void readWidgetFields(const Json& object, LayoutNodeDef& def) {
    readString(object, "text", def.text);
    readNumber(object, "fontSize", def.fontSize);
    readString(object, "font", def.font);
    readNumber(object, "percent", def.percent);
    readString(object, "direction", def.direction);
    def.hasInnerSize = readPair(object, "innerSize", def.innerSize.width, def.innerSize.height);
    readBool(object, "vertical", def.vertical);
}

// Declared ahead because parseChildren() and parseNode() call each other.
bool parseNode(const Json& object, int depth, LayoutNodeDef& def, std::string& error);

bool parseChildren(const Json& object, int depth, LayoutNodeDef& def, std::string& error) {
    const Json* children = member(object, "children");
    // No "children" is a leaf, not an error.
    if (!children) return true;
    if (!children->IsArray()) {
        error = "\"children\" of \"" + def.name + "\" is not an array";
        return false;
    }
    // Sized in advance, so each child is parsed in place and the references passed down stay
    // valid.
    def.children.resize(children->Size());
    for (rapidjson::SizeType i = 0; i < children->Size(); ++i) {
        if (!parseNode((*children)[i], depth + 1, def.children[i], error)) return false;
    }
    return true;
}

bool parseNode(const Json& object, int depth, LayoutNodeDef& def, std::string& error) {
    // The root has depth 0, so depth 64 is still accepted and 65 is refused. This bounds the
    // recursion here and later in LayoutBuilder.
    if (depth > kMaxLayoutDepth) {
        error = "nodes nested deeper than " + std::to_string(kMaxLayoutDepth);
        return false;
    }
    if (!object.IsObject()) {
        error = "a node is not an object";
        return false;
    }
    std::string type;
    readString(object, "type", type);
    if (!typeFromName(type, def.type)) {
        error = "unknown node type \"" + type + "\"";
        return false;
    }
    // The name is read before the children because parseChildren() puts it in its error message.
    readString(object, "name", def.name);
    readInt(object, "tag", def.tag);
    readGeometry(object, def);
    readLook(object, def);
    readWidgetFields(object, def);
    return parseChildren(object, depth, def, error);
}

bool propertyFromName(const std::string& name, TimelineProperty& out) {
    static const std::pair<const char*, TimelineProperty> kProperties[] = {
        {"position", TimelineProperty::Position}, {"scale", TimelineProperty::Scale},
        {"rotation", TimelineProperty::Rotation}, {"opacity", TimelineProperty::Opacity},
        {"visible", TimelineProperty::Visible},   {"picture", TimelineProperty::Picture},
        {"color", TimelineProperty::Color},
    };
    for (const auto& entry : kProperties) {
        if (name == entry.first) {
            out = entry.second;
            return true;
        }
    }
    return false;
}

// Unknown or missing names mean Linear, so a misspelt ease does not reject the layout.
KeyEase easeFromName(const std::string& name) {
    if (name == "in") return KeyEase::In;
    if (name == "out") return KeyEase::Out;
    if (name == "inout") return KeyEase::InOut;
    return KeyEase::Linear;
}

/// Reads the key's value in the shape its property wants; false when it has another shape.
bool readKeyValue(const Json& value, TimelineProperty property, TimelineKeyDef& key) {
    switch (property) {
        case TimelineProperty::Position:
            return numbersOf(&value, key.values, 2);
        case TimelineProperty::Color:
            return numbersOf(&value, key.values, 3);
        case TimelineProperty::Scale:
            if (value.IsNumber()) {
                // As in readScale(), one number stands for both axes.
                key.values[0] = key.values[1] = float(value.GetDouble());
                return true;
            }
            return numbersOf(&value, key.values, 2);
        case TimelineProperty::Rotation:
        case TimelineProperty::Opacity:
            if (!value.IsNumber()) return false;
            key.values[0] = float(value.GetDouble());
            return true;
        case TimelineProperty::Visible:
            if (!value.IsBool()) return false;
            key.flag = value.GetBool();
            return true;
        case TimelineProperty::Picture:
            if (!value.IsString()) return false;
            key.picture = value.GetString();
            return true;
    }
    return false;
}

// A key needs a "value" of the right shape; "frame" and "ease" may be left out and give 0 and
// Linear.
bool parseKey(const Json& object, TimelineProperty property, TimelineKeyDef& key) {
    if (!object.IsObject()) return false;
    const Json* value = member(object, "value");
    if (!value || !readKeyValue(*value, property, key)) return false;
    readInt(object, "frame", key.frame);
    // Negative frames move to the start of the timeline.
    key.frame = std::max(0, key.frame);
    std::string ease;
    readString(object, "ease", ease);
    key.ease = easeFromName(ease);
    return true;
}

bool parseTrack(const Json& object, TimelineTrackDef& track, std::string& error) {
    std::string property;
    // For an entry that is not an object both names stay empty, and the property check below then
    // rejects it.
    if (object.IsObject()) {
        readString(object, "node", track.node);
        readString(object, "property", property);
    }
    const Json* keys = object.IsObject() ? member(object, "keys") : nullptr;
    if (!propertyFromName(property, track.property) || !keys || !keys->IsArray()) {
        error = "timeline track of \"" + track.node + "\" is not valid";
        return false;
    }
    // One bad key fails the track, and with it the whole parse, rather than leaving a gap in the
    // animation.
    for (const Json& entry : keys->GetArray()) {
        TimelineKeyDef key;
        if (!parseKey(entry, track.property, key)) {
            error =
                "a key of the \"" + property + "\" track of \"" + track.node + "\" is not valid";
            return false;
        }
        track.keys.push_back(std::move(key));
    }
    // Keys may be listed in any order. The sort is stable, so keys on the same frame keep their
    // file order: frames 10 (A), 0, 10 (B) become 0, 10 (A), 10 (B).
    std::stable_sort(
        track.keys.begin(), track.keys.end(),
        [](const TimelineKeyDef& a, const TimelineKeyDef& b) { return a.frame < b.frame; });
    return true;
}

bool parseTimeline(const Json& object, TimelineDef& timeline, std::string& error) {
    if (!object.IsObject()) {
        error = "\"timeline\" is not an object";
        return false;
    }
    readNumber(object, "fps", timeline.fps);
    // Written as a negated comparison so that NaN falls back to 60 too, along with zero, negative
    // and infinite rates.
    if (!(timeline.fps > 0.f) || !std::isfinite(timeline.fps)) timeline.fps = 60.f;
    int lastKey = 0;
    const Json* tracks = member(object, "tracks");
    if (tracks && tracks->IsArray()) {
        for (const Json& entry : tracks->GetArray()) {
            TimelineTrackDef track;
            if (!parseTrack(entry, track, error)) return false;
            // Dropping empty tracks keeps the promise in TimelineTrackDef that `keys` is never
            // empty, and back() below needs it.
            if (track.keys.empty()) continue;
            lastKey = std::max(lastKey, track.keys.back().frame);
            timeline.tracks.push_back(std::move(track));
        }
    }
    // The length defaults to the latest key: tracks ending at frames 30 and 45 give 45. A "frames"
    // number in the file replaces it, even a smaller one.
    timeline.frames = lastKey;
    readInt(object, "frames", timeline.frames);
    timeline.frames = std::max(0, timeline.frames);
    return true;
}

}  // namespace

// On failure `error` says why and `out` may be partly filled, so callers should use it only after
// true. Fields that the JSON lacks keep what `out` held before, so pass a fresh LayoutDef.
bool LayoutParser::parse(const std::string& json, LayoutDef& out, std::string& error) {
    rapidjson::Document document;
    // Iterative parsing: deeply nested input cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (document.HasParseError()) {
        error = std::string("not JSON: ") + rapidjson::GetParseError_En(document.GetParseError()) +
                " at byte " + std::to_string(document.GetErrorOffset());
        return false;
    }
    // The top level must be an object for member() to be allowed; an array or a bare value ends in
    // the same message as a missing "root".
    const Json* root = document.IsObject() ? member(document, "root") : nullptr;
    if (!root) {
        error = "no \"root\" node";
        return false;
    }
    if (!parseNode(*root, 0, out.root, error)) return false;
    const Json* timeline = member(document, "timeline");
    // An explicit null counts as no timeline, the same as leaving it out.
    out.hasTimeline = timeline != nullptr && !timeline->IsNull();
    // The pointer is followed only when hasTimeline is true, which implies that it is not null.
    return !out.hasTimeline || parseTimeline(*timeline, out.timeline, error);
}

}  // namespace ge

/*
 * Walks a node tree depth first and writes each node as a nested JSON object into a memory buffer,
 * which is handed back as one string. A null root gives the JSON text null.
 */
#include "host/common/SceneDump.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "engine/Node.h"

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

void writePair(Writer& w, const char* key, float a, float b, const char* ka, const char* kb) {
    w.Key(key);
    w.StartObject();
    w.Key(ka);
    w.Double(a);
    w.Key(kb);
    w.Double(b);
    w.EndObject();
}

void writeNode(Writer& w, ge::Node* node) {
    ge::Affine toWorld = node->getNodeToWorldTransform();
    const ge::Size& size = node->getContentSize();
    ge::Rect box = toWorld.applyToRect(ge::Rect(0, 0, size.width, size.height));
    // A node's position is given in its parent's space, so the parent converts it; without a
    // parent it is used as it is.
    ge::Vec2 world = node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                                       : node->getPosition();
    w.StartObject();
    w.Key("name");
    w.String(node->getName().c_str());
    w.Key("tag");
    w.Int(node->getTag());
    w.Key("type");
    w.String(node->getTypeName());
    w.Key("visible");
    w.Bool(node->isVisible());
    w.Key("opacity");
    w.Int(node->getOpacity());
    writePair(w, "position", world.x, world.y, "x", "y");
    w.Key("box");
    w.StartObject();
    w.Key("x");
    w.Double(box.origin.x);
    w.Key("y");
    w.Double(box.origin.y);
    w.Key("w");
    w.Double(box.size.width);
    w.Key("h");
    w.Double(box.size.height);
    w.EndObject();
    std::string picture = node->getPictureFile();
    // Nodes without a picture get no key at all, so a reader of the dump must treat it as
    // optional.
    if (!picture.empty()) {
        w.Key("picture");
        w.String(picture.c_str());
    }
    w.Key("children");
    w.StartArray();
    // Each child is written whole, with its own children, before the next one starts.
    for (ge::Node* child : node->getChildren()) writeNode(w, child);
    w.EndArray();
    w.EndObject();
}

}  // namespace

std::string dumpSceneJson(ge::Node* root) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    if (root) {
        writeNode(writer, root);
    } else {
        writer.Null();
    }
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Layout files: parsing and building the node tree must never crash, whatever the bytes.
#include <cstdint>
#include <string>

#include "engine/LayoutBuilder.h"
#include "engine/LayoutParser.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzBootEngine();
    ge::LayoutDef def;
    std::string error;
    if (ge::LayoutParser::parse(std::string(reinterpret_cast<const char*>(data), size), def,
                                error)) {
        ge::Node* tree = ge::LayoutBuilder::build(def.root);
        tree->retain();
        tree->release();
    }
    ge::AutoreleasePool::getInstance().drain();
    return 0;
}

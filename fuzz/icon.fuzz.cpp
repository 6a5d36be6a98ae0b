// Downloaded icons: decoding any bytes gives a picture or a clean failure.
#include <cstdint>

#include "engine/Image.h"
#include "engine/Ref.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzBootEngine();
    ge::Image* image = ge::Image::create();
    if (image && image->initWithEncodedData(data, size)) {
        volatile size_t bytes = image->getDataLen();
        (void)bytes;
    }
    ge::AutoreleasePool::getInstance().drain();
    return 0;
}

#pragma once
// The rules every HTTP transfer keeps, whatever carries it (libcurl on the desktop, the
// browser's fetch on the web): which URLs may be used, how long a transfer may take and how
// large a reply may grow. Plain functions, so both paths and the tests share one reading.
#include <cstddef>
#include <string>

#include "engine/HttpMessages.h"

namespace ge {

struct HttpLimits {
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    size_t maxBodyBytes = 8u * 1024u * 1024u;
};

class HttpRules {
  public:
    /// True for http:// and https:// URLs (any letter case).
    static bool isAllowedUrl(const std::string& url);
    /// True when a reply is known to be over the cap: by what has arrived so far, or by the
    /// length the server declared (0 when it declared none).
    static bool exceedsBodyCap(size_t receivedBytes, size_t declaredBytes, size_t cap);
    /// True once a transfer begun at startMs has run out of its total time at nowMs.
    static bool isPastDeadline(double startMs, double nowMs, long totalTimeoutMs);
    /// Splits "Name: value" into its two parts; false for a line without a name, or with a
    /// line break that would smuggle another header in.
    static bool splitHeader(const std::string& line, std::string& name, std::string& value);
    /// The Content-Length of a raw header block ("Name: value" lines), 0 when absent or not a
    /// plain number.
    static size_t declaredLength(const std::string& headerBlock);
    static std::string tooLargeText(size_t cap);
    /// The response for a request that never reached the network.
    static HttpResponse refused(const HttpRequest& request, const std::string& why);
};

}  // namespace ge
